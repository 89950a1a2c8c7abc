import { afterEach, expect, test, vi } from 'vitest';
import { afterNextFrame } from './afterNextFrame';

afterEach(() => {
  vi.useRealTimers();
});

test('work waits, runs once for asks made meanwhile, and not at all when cancelled', () => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'requestAnimationFrame', 'cancelAnimationFrame'] });
  const runs: number[] = [];
  let asks = 0;
  const pending = afterNextFrame(() => runs.push(asks));
  pending.schedule();
  asks++;
  pending.schedule();
  expect(runs).toEqual([]);
  vi.runAllTimers();
  expect(runs).toEqual([1]);

  pending.schedule();
  pending.cancel();
  vi.runAllTimers();
  expect(runs).toEqual([1]);
});
