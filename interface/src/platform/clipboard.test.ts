import { expect, test } from 'vitest';
import { copyText } from './clipboard';

test('copying answers whether the text reached the clipboard', async () => {
  const written: string[] = [];
  expect(await copyText('hello', { writeText: async (text) => void written.push(text) })).toBe(true);
  expect(written).toEqual(['hello']);
  expect(await copyText('hello', { writeText: () => Promise.reject(new DOMException('Not allowed', 'NotAllowedError')) })).toBe(false);
  expect(await copyText('hello', undefined)).toBe(false);
});
