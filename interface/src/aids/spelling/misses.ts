import type { Speller } from './speller';
import { findWords, normalisedWord, type Word } from './words';

/** What a word is checked against: the dictionary, the script's known words and the ignored words. */
export interface SpellingCheck {
  speller: Speller;
  known: ReadonlySet<string>;
  ignored: ReadonlySet<string>;
}

// Headings, cues, transitions, sections and act lines are never checked.
const checkedTypes = new Set(['action', 'dialogue', 'parenthetical', 'centered', 'lyric', 'shot', 'synopsis', 'note', 'paragraph', 'av_row']);

export function isAllUpperCase(word: string): boolean {
  return word !== word.toLowerCase() && word === word.toUpperCase();
}

export function startsUpperCase(word: string): boolean {
  return /^\p{Lu}/u.test(word);
}

/** Whether a word passes: too short to judge, known to the script, or accepted by the dictionary. */
export function acceptsWord(word: string, speller: Speller, known: ReadonlySet<string>): boolean {
  if (word.length < 2) return true;
  const normal = normalisedWord(word);
  if (known.has(normal) || (normal.endsWith("'s") && known.has(normal.slice(0, -2)))) return true;
  const plain = word.replace(/\u2019/g, "'");
  if (speller.correct(plain)) return true;
  // SHOUTED and Capitalised words are fine when the dictionary knows them in lower case.
  return (isAllUpperCase(plain) || startsUpperCase(plain)) && speller.correct(plain.toLowerCase());
}

/** The words of a block's text that are neither ignored nor accepted; none for types never checked. */
export function blockMisses(type: string, text: string, check: SpellingCheck): Word[] {
  if (!checkedTypes.has(type)) return [];
  return findWords(text).filter(
    ({ word }) => !check.ignored.has(normalisedWord(word)) && !acceptsWord(word, check.speller, check.known),
  );
}
