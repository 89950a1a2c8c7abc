import { defineConfig } from 'vitest/config';
import { readerAssets } from './tools/readerAssets';
import { recordWeatherOrigins, weatherOriginsFrom } from './tools/weatherOrigins';

const weather = weatherOriginsFrom(process.env);

// Relative asset paths: the same build is served by the host at quillane://app/ and by a plain server.
export default defineConfig({
  base: './',
  plugins: [readerAssets(), recordWeatherOrigins(weather)],
  define: {
    __QUILLANE_WEATHER_FORECAST_ORIGIN__: JSON.stringify(weather.forecast),
    __QUILLANE_WEATHER_GEOCODING_ORIGIN__: JSON.stringify(weather.geocoding),
  },
  // The reading worker is a module worker, like pdf.js's.
  worker: { format: 'es' },
  build: {
    target: 'es2022',
    assetsInlineLimit: 0,
  },
  test: {
    include: ['src/**/*.test.ts', 'src/**/*.test.tsx'],
  },
});
