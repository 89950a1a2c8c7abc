import { describe, expect, test } from 'vitest';
import { countedId, uuidId } from './recordIds';

describe('record ids made by hand', () => {
  test('a UUID tail keeps its first 16 hexadecimal digits without dashes', () => {
    expect(uuidId('en', () => '3f2a9c1e-77b0-4d1a-9e2f-0123456789ab')).toBe('en_3f2a9c1e77b04d1a');
    expect(uuidId('mc')).toMatch(/^mc_[0-9a-f]{16}$/);
  });

  test('two counted ids made in the same millisecond with the same random number still differ', () => {
    const first = countedId('fs', 1_700_000_000_000, () => 0.5);
    const second = countedId('fs', 1_700_000_000_000, () => 0.5);
    expect(first).toMatch(/^fs_[0-9a-z]+$/);
    expect(second).not.toBe(first);
  });
});
