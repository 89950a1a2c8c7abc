import { readFileSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import { CoreError } from '../../core/core';
import { loadCore } from '../../core/loadCore';
import type { Fetcher } from '../../platform/webAnswer';
import { findPlaces } from './findPlaces';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

const houston = JSON.stringify({
  results: [
    { name: 'Houston', latitude: 29.76328, longitude: -95.36327, admin1: 'Texas', country: 'United States' },
    { name: 'Houston', latitude: 55.86667, longitude: -4.55, country: 'United Kingdom' },
    { name: 'Nowhere', latitude: 'north', longitude: 1 },
  ],
});

describe('finding a town by its name', () => {
  test('asks the geocoding origin for the name alone and offers what comes back', async () => {
    const core = await loadCore({ wasmBinary });
    const asked: string[] = [];
    const fetcher: Fetcher = async (url) => {
      asked.push(url);
      return new Response(houston);
    };
    const places = await findPlaces(core, ' Houston&count=100 ', { origin: 'https://geo.example', lang: 'en-GB', fetcher });
    expect(places.map((place) => place.label)).toEqual(['Houston, Texas, United States', 'Houston, United Kingdom']);
    const url = new URL(asked[0]);
    expect(url.origin + url.pathname).toBe('https://geo.example/v1/search');
    expect(Object.fromEntries(url.searchParams)).toEqual({ name: 'Houston&count=100', count: '6', language: 'en', format: 'json' });
  });

  test('finds nothing when the service fails or is out of reach, and sends nothing for one letter', async () => {
    const core = await loadCore({ wasmBinary });
    let asked = 0;
    const failing: Fetcher = async () => {
      asked++;
      return new Response('oops', { status: 500 });
    };
    expect(await findPlaces(core, 'Houston', { origin: 'https://geo.example', fetcher: failing })).toEqual([]);
    expect(await findPlaces(core, 'Houston', { origin: 'https://geo.example', fetcher: () => Promise.reject(new TypeError('offline')) })).toEqual([]);
    expect(await findPlaces(core, 'H', { origin: 'https://geo.example', fetcher: failing })).toEqual([]);
    expect(asked).toBe(1);
  });

  test('an origin in the clear is refused before anything is sent', async () => {
    const core = await loadCore({ wasmBinary });
    await expect(findPlaces(core, 'Houston', { origin: 'http://geo.example', fetcher: () => Promise.reject(new Error('sent')) })).rejects.toBeInstanceOf(CoreError);
  });
});
