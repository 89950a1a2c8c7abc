import type { Speller } from './speller';

/** A speller over a few words, counting what it was asked to check. */
export function testSpeller(words: string[], corrections: Record<string, string[]> = {}): Speller & { checked: string[] } {
  const known = new Set(words);
  const checked: string[] = [];
  return {
    checked,
    correct(word) {
      checked.push(word);
      return known.has(word);
    },
    suggest: (word) => corrections[word] ?? [],
  };
}
