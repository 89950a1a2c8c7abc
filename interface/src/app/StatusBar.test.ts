import { expect, test } from 'vitest';
import { wordsAndPages } from './StatusBar';

test.each([
  [1204, 12, 3, '1,204 words · page 3 of 12'],
  [1204, 12, null, '1,204 words · 12 pages'],
  [40, 1, 1, '40 words · 1 page'],
  [0, 1, null, '0 words · 1 page'],
])('%d words on %d pages, caret on page %s, read "%s"', (words, pages, caretPage, text) => {
  expect(wordsAndPages(words, pages, caretPage)).toBe(text);
});
