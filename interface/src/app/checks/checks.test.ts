import { describe, expect, test } from 'vitest';
import { blockSnippet, fixedToast } from './checks';

describe('the format check panel texts', () => {
  test('a block is quoted by its first 60 characters, counted as characters not code units', () => {
    expect(blockSnippet('')).toBe('(empty)');
    expect(blockSnippet('x'.repeat(61))).toBe('x'.repeat(60));
    expect(blockSnippet('😀'.repeat(61))).toBe('😀'.repeat(60));
  });

  test('the toast after fix all counts its problems', () => {
    expect(fixedToast(1)).toBe('Fixed 1 formatting problem.');
    expect(fixedToast(3)).toBe('Fixed 3 formatting problems.');
  });
});
