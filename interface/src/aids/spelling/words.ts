/** A word of a text, with its offsets (UTF-16 code units, as every position in the interface). */
export interface Word {
  word: string;
  start: number;
  end: number;
}

// Letters of any script (with their combining marks); a single apostrophe, plain or typographic,
// may stand between letters: "don't", "Lena’s".
const wordPattern = /\p{L}[\p{L}\p{M}]*(?:['\u2019]\p{L}[\p{L}\p{M}]*)*/gu;

/** The words of a text, in order. */
export function findWords(text: string): Word[] {
  const words: Word[] = [];
  for (const match of text.matchAll(wordPattern)) {
    words.push({ word: match[0], start: match.index, end: match.index + match[0].length });
  }
  return words;
}

/** A word as the known and ignored words keep it: lower case, the typographic apostrophe made plain. */
export function normalisedWord(word: string): string {
  return word.toLowerCase().replace(/\u2019/g, "'");
}
