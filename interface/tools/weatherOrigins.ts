import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Plugin } from 'vite';

/**
 * The weather forecast and geocoding services the app asks, as build settings: the environment
 * variables QUILLANE_WEATHER_FORECAST_ORIGIN and QUILLANE_WEATHER_GEOCODING_ORIGIN (the same names the
 * native build reads for the host's content-security policy and the cli), else the real service.
 */
export interface WeatherOrigins {
  forecast: string;
  geocoding: string;
}

export const defaultWeatherOrigins: WeatherOrigins = {
  forecast: 'https://api.open-meteo.com',
  geocoding: 'https://geocoding-api.open-meteo.com',
};

// Coordinates travel in the request: https: only, http: only for this computer (the stand-in).
const acceptedOrigin = /^(https:\/\/[a-z0-9.-]+(:[0-9]+)?|http:\/\/(127\.[0-9.]+|localhost|\[::1\])(:[0-9]+)?)$/;

function originFrom(value: string | undefined, fallback: string, name: string): string {
  const origin = value?.trim() || fallback;
  if (!acceptedOrigin.test(origin)) {
    throw new Error(`${name}=${origin}: a weather origin must be https://host[:port] (http:// only for this computer).`);
  }
  return origin;
}

/** The origins the environment sets, checked; throws a sentence naming a setting that isn't an origin. */
export function weatherOriginsFrom(env: Record<string, string | undefined>): WeatherOrigins {
  return {
    forecast: originFrom(env.QUILLANE_WEATHER_FORECAST_ORIGIN, defaultWeatherOrigins.forecast, 'QUILLANE_WEATHER_FORECAST_ORIGIN'),
    geocoding: originFrom(env.QUILLANE_WEATHER_GEOCODING_ORIGIN, defaultWeatherOrigins.geocoding, 'QUILLANE_WEATHER_GEOCODING_ORIGIN'),
  };
}

/** The file the build leaves beside the app saying which origins it was made with. */
export const weatherOriginsFile = 'weather-origins.json';

/** Writes `weatherOriginsFile` into the build, so its tests allow exactly what it asks. */
export function recordWeatherOrigins(origins: WeatherOrigins): Plugin {
  return {
    name: 'quillane-weather-origins',
    apply: 'build',
    generateBundle() {
      this.emitFile({ type: 'asset', fileName: weatherOriginsFile, source: `${JSON.stringify(origins)}\n` });
    },
  };
}

/** The origins a build at `dist` was made with; the environment's when it left no record. */
export function builtWeatherOrigins(dist: string): WeatherOrigins {
  const file = join(dist, weatherOriginsFile);
  if (!existsSync(file)) return weatherOriginsFrom(process.env);
  const recorded = JSON.parse(readFileSync(file, 'utf8')) as Partial<WeatherOrigins>;
  return weatherOriginsFrom({ QUILLANE_WEATHER_FORECAST_ORIGIN: recorded.forecast, QUILLANE_WEATHER_GEOCODING_ORIGIN: recorded.geocoding });
}
