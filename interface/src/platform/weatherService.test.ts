import { describe, expect, test, vi } from 'vitest';
import { askWeatherService, serviceTimeoutMilliseconds } from './weatherService';

describe('asking the weather service', () => {
  test('sends nothing of the user beyond the address, with a ten-second limit, and hands back status and body', async () => {
    const fetcher = vi.fn(async () => new Response('{"daily":{}}', { status: 503 }));
    expect(await askWeatherService('https://api.example/v1/forecast?latitude=1', fetcher)).toEqual({ status: 503, body: '{"daily":{}}' });
    const [url, init] = fetcher.mock.calls[0] as unknown as [string, RequestInit];
    expect(url).toBe('https://api.example/v1/forecast?latitude=1');
    expect(init).toMatchObject({ method: 'GET', credentials: 'omit', referrerPolicy: 'no-referrer', redirect: 'error' });
    expect(init.signal).toBeInstanceOf(AbortSignal);
    expect(serviceTimeoutMilliseconds).toBe(10_000);
  });

  test('a failed request is no answer, and a huge body is cut just past what the core accepts', async () => {
    expect(await askWeatherService('https://api.example/', async () => Promise.reject(new TypeError('Failed to fetch')))).toBeNull();
    const huge = new Response('x'.repeat(3 * 1024 * 1024));
    const answer = await askWeatherService('https://api.example/', async () => huge);
    expect(answer!.body.length).toBe(1024 * 1024 + 1);
  });
});
