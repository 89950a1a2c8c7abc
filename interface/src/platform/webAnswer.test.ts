import { afterEach, describe, expect, test, vi } from 'vitest';
import { getAnswer, type Fetcher } from './webAnswer';

afterEach(() => {
  vi.useRealTimers();
});

describe('a request to a web service', () => {
  test('sends nothing about the user and hands back the status and the body', async () => {
    const seen: RequestInit[] = [];
    const fetcher: Fetcher = async (_url, init) => {
      seen.push(init);
      return new Response('{"results":[]}', { status: 404 });
    };
    expect(await getAnswer('https://geocoding.example/v1/search?name=Houston', { fetcher })).toEqual({ status: 404, body: '{"results":[]}' });
    expect(seen[0]).toMatchObject({ method: 'GET', credentials: 'omit', referrerPolicy: 'no-referrer', redirect: 'error', cache: 'no-store' });
  });

  test('a network failure, a refused redirect or ten seconds without an answer is no answer', async () => {
    expect(await getAnswer('https://x.example/', { fetcher: () => Promise.reject(new TypeError('Failed to fetch')) })).toBeNull();

    vi.useFakeTimers();
    const hanging: Fetcher = (_url, init) =>
      new Promise((_resolve, reject) => init.signal?.addEventListener('abort', () => reject(new DOMException('aborted', 'AbortError'))));
    const answer = getAnswer('https://x.example/', { fetcher: hanging });
    await vi.advanceTimersByTimeAsync(9_999);
    let settled = false;
    void answer.then(() => (settled = true));
    await Promise.resolve();
    expect(settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(await answer).toBeNull();
  });

  test('a body that runs on is read only just past the cap, for the reader to refuse', async () => {
    let pulled = 0;
    const endless = new ReadableStream<Uint8Array>({
      pull(controller) {
        pulled++;
        controller.enqueue(new Uint8Array(1000).fill(0x61));
      },
    });
    const answer = await getAnswer('https://x.example/', { fetcher: async () => new Response(endless), maxBytes: 4500 });
    expect(answer?.body.length).toBe(4501);
    expect(pulled).toBeLessThan(10);
  });
});
