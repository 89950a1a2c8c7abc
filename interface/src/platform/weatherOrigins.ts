/** Where the forecast and geocoding requests go: an origin each (scheme, host and any port). */
export interface WeatherOrigins {
  forecast: string;
  geocoding: string;
}

/** The origins this build was made with (its weather settings); the real service where it set none. */
export const serviceOrigins: Readonly<WeatherOrigins> = {
  forecast: typeof __QUILLANE_WEATHER_FORECAST_ORIGIN__ === 'string' ? __QUILLANE_WEATHER_FORECAST_ORIGIN__ : 'https://api.open-meteo.com',
  geocoding:
    typeof __QUILLANE_WEATHER_GEOCODING_ORIGIN__ === 'string' ? __QUILLANE_WEATHER_GEOCODING_ORIGIN__ : 'https://geocoding-api.open-meteo.com',
};

declare global {
  interface Window {
    /** Origins set by the browser tests, pointing at the weather stand-in; the core still checks them. */
    __quillaneWeatherOrigins?: Partial<WeatherOrigins>;
  }
}

/**
 * The forecast and geocoding origins in effect. The one place that knows them: the core checks each
 * (https:, or http: on this computer) before it builds a request on it, and the page's policy only
 * lets the configured ones through.
 */
export function weatherOrigins(): WeatherOrigins {
  const given = typeof window === 'undefined' ? undefined : window.__quillaneWeatherOrigins;
  return {
    forecast: typeof given?.forecast === 'string' ? given.forecast : serviceOrigins.forecast,
    geocoding: typeof given?.geocoding === 'string' ? given.geocoding : serviceOrigins.geocoding,
  };
}
