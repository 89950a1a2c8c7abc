/**
 * A dictionary that answers two questions, in the shape Hunspell-format checkers give: whether it
 * accepts a word, and the corrections it would offer, in its own order.
 */
export interface Speller {
  correct(word: string): boolean;
  suggest(word: string): string[];
}
