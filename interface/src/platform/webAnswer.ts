/** A web service's answer as the core reads it: the status and the body's text. */
export interface WebAnswer {
  status: number;
  body: string;
}

/** How long a request may take, body included, before it counts as not reached. */
export const requestTimeoutMs = 10_000;
/** Answers are read up to just past this many bytes; the core refuses longer ones. */
export const maxAnswerBytes = 1_048_576;

export type Fetcher = (url: string, init: RequestInit) => Promise<Response>;

/**
 * GETs an address the core built and answers its status and body, or null when it couldn't be
 * reached (no network, refused, a redirect, or slower than ten seconds). Nothing about the user goes
 * with it: no cookies or other credentials, no referrer, nothing from the cache.
 */
export async function getAnswer(
  url: string,
  options: { fetcher?: Fetcher; timeoutMs?: number; maxBytes?: number } = {},
): Promise<WebAnswer | null> {
  const { fetcher = (input, init) => fetch(input, init), timeoutMs = requestTimeoutMs, maxBytes = maxAnswerBytes } = options;
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), timeoutMs);
  try {
    const response = await fetcher(url, {
      method: 'GET',
      credentials: 'omit',
      referrerPolicy: 'no-referrer',
      cache: 'no-store',
      // A redirect could carry the coordinates somewhere the origin setting never allowed.
      redirect: 'error',
      signal: abort.signal,
    });
    return { status: response.status, body: await bodyText(response, maxBytes) };
  } catch {
    return null;
  } finally {
    clearTimeout(timer);
  }
}

// A hostile service may send gigabytes: stop one byte past the cap, which the core then refuses.
async function bodyText(response: Response, maxBytes: number): Promise<string> {
  if (!response.body) return '';
  const reader = response.body.getReader();
  const chunks: Uint8Array[] = [];
  let length = 0;
  try {
    while (length <= maxBytes) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      length += value.length;
    }
  } finally {
    if (length > maxBytes) void reader.cancel().catch(() => undefined);
  }
  const bytes = new Uint8Array(Math.min(length, maxBytes + 1));
  let at = 0;
  for (const chunk of chunks) {
    const part = chunk.subarray(0, bytes.length - at);
    bytes.set(part, at);
    at += part.length;
    if (at === bytes.length) break;
  }
  return new TextDecoder().decode(bytes);
}
