/** The weather service's origins this build was made with; the real service where a build set none. */
export const weatherOrigins = {
  forecast: typeof __QUILLANE_WEATHER_FORECAST_ORIGIN__ === 'string' ? __QUILLANE_WEATHER_FORECAST_ORIGIN__ : 'https://api.open-meteo.com',
  geocoding:
    typeof __QUILLANE_WEATHER_GEOCODING_ORIGIN__ === 'string' ? __QUILLANE_WEATHER_GEOCODING_ORIGIN__ : 'https://geocoding-api.open-meteo.com',
};

/** What the service answered, for the core to read; null when it couldn't be reached. */
export interface ServiceAnswer {
  status: number;
  body: string;
}

export const serviceTimeoutMilliseconds = 10_000;
// The core refuses answers over 1 MiB; reading stops one byte past that so it still sees one is too long.
const longestBody = 1024 * 1024 + 1;

async function cappedText(response: Response): Promise<string> {
  const reader = response.body?.getReader();
  if (!reader) return '';
  const chunks: Uint8Array[] = [];
  let total = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    total += value.length;
    if (total >= longestBody) {
      await reader.cancel();
      break;
    }
  }
  const bytes = new Uint8Array(Math.min(total, longestBody));
  let at = 0;
  for (const chunk of chunks) {
    const part = chunk.subarray(0, bytes.length - at);
    bytes.set(part, at);
    at += part.length;
    if (at === bytes.length) break;
  }
  return new TextDecoder().decode(bytes);
}

/**
 * GETs an address the core built: nothing of the user's goes with it beyond its query (no cookies,
 * no referrer), and an answer slower than ten seconds counts as not reached.
 */
export async function askWeatherService(url: string, fetcher: typeof fetch = fetch): Promise<ServiceAnswer | null> {
  try {
    const response = await fetcher(url, {
      method: 'GET',
      credentials: 'omit',
      referrerPolicy: 'no-referrer',
      cache: 'no-store',
      redirect: 'error',
      signal: AbortSignal.timeout(serviceTimeoutMilliseconds),
    });
    return { status: response.status, body: await cappedText(response) };
  } catch {
    return null;
  }
}
