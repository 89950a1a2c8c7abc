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

  test('random bytes are fresh each time', () => {
    expect(browserEnvironment.randomBytes(16)).not.toEqual(browserEnvironment.randomBytes(16));
  });
});
