import { isAllUpperCase, startsUpperCase } from './misses';
import type { Speller } from './speller';

export const maxSuggestions = 6;

// "teh" for "the": the commonest slip, so its fix goes first.
function swapsAdjacent(candidate: string, word: string): boolean {
  if (candidate.length !== word.length) return false;
  let i = 0;
  while (i < word.length && candidate[i] === word[i]) i++;
  if (i + 1 >= word.length) return false;
  return candidate[i] === word[i + 1] && candidate[i + 1] === word[i] && candidate.slice(i + 2) === word.slice(i + 2);
}

const isLowerCase = (text: string) => text === text.toLowerCase();

/**
 * Up to six corrections for a word, in the writer's case: the dictionary's candidates, a swap of two
 * adjacent letters first, then those whose case matches, each kept in the dictionary's order.
 */
export function suggestions(word: string, speller: Speller): string[] {
  const shouted = word.length > 1 && isAllUpperCase(word);
  const capitalised = startsUpperCase(word);
  const lookedUp = shouted || capitalised ? word.toLowerCase() : word;
  const rank = (candidate: string) =>
    (swapsAdjacent(candidate, lookedUp) ? 0 : 2) + (isLowerCase(candidate) === isLowerCase(lookedUp) ? 0 : 1);
  const ranked = speller
    .suggest(lookedUp)
    .map((candidate, order) => ({ candidate, order, rank: rank(candidate) }))
    .sort((a, b) => a.rank - b.rank || a.order - b.order)
    .map(({ candidate }) => {
      if (shouted) return candidate.toUpperCase();
      if (capitalised) return candidate.charAt(0).toUpperCase() + candidate.slice(1);
      return candidate;
    });
  return [...new Set(ranked)].slice(0, maxSuggestions);
}
