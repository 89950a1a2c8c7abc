/// <reference types="vite/client" />

/** The weather services' origins, set when the interface is built (tools/weatherOrigins.ts). */
declare const __QUILLANE_WEATHER_FORECAST_ORIGIN__: string;
declare const __QUILLANE_WEATHER_GEOCODING_ORIGIN__: string;
