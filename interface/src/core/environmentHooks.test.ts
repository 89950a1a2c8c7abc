import { deflateSync } from 'fflate';
import { describe, expect, test } from 'vitest';
import { browserEnvironment } from './environmentHooks';

const text = new TextEncoder().encode('INT. KITCHEN - NIGHT\n'.repeat(500));

describe('the environment the core gets in the browser', () => {
  test('deflate and bounded inflate give the input back', () => {
    const packed = browserEnvironment.deflateSync(text);
    expect(packed.length).toBeLessThan(text.length / 10);
    expect(browserEnvironment.inflateSync(packed, text.length)).toEqual(text);
  });

  test('inflate refuses damaged, truncated and oversized data', () => {
    const packed = deflateSync(text);
    expect(browserEnvironment.inflateSync(packed, text.length - 1)).toBeNull();
    expect(browserEnvironment.inflateSync(packed.subarray(0, packed.length >> 1), text.length)).toBeNull();
    expect(browserEnvironment.inflateSync(new Uint8Array([0xff, 0xff, 0xff, 0xff]), 100)).toBeNull();
  });

  test('random bytes are fresh each time, in any size, across refills of the pool', () => {
    expect(browserEnvironment.randomBytes(16)).not.toEqual(browserEnvironment.randomBytes(16));
    const seen = new Set<string>();
    for (let i = 0; i < 2000; i++) {
      const bytes = browserEnvironment.randomBytes(i % 2 === 0 ? 16 : 13);
      expect(bytes.length).toBe(i % 2 === 0 ? 16 : 13);
      seen.add(bytes.join(','));
    }
    expect(seen.size).toBe(2000);
    const large = browserEnvironment.randomBytes(10_000);
    expect(large.length).toBe(10_000);
    expect(new Set(large).size).toBeGreaterThan(200);
  });
});
