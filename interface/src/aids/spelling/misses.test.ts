import { describe, expect, test } from 'vitest';
import { knownWords } from './knownWords';
import { blockMisses } from './misses';
import { suggestions } from './suggestions';
import { testSpeller } from './testSpeller';

const speller = testSpeller(['tomorrow', 'the', 'runs', "don't", 'day', 'london', 'lend', 'loan']);

describe('misses of a block', () => {
  const known = knownWords(
    [
      { type: 'character', text: 'LENA' },
      { type: 'scene_heading', text: "INT. MARKO'S FLAT - DAY" },
      { type: 'action', text: 'Zork' },
    ],
    ['Quillby'],
  );
  const missed = (type: string, text: string, ignored: string[] = []) =>
    blockMisses(type, text, { speller, known, ignored: new Set(ignored) }).map((miss) => `${miss.word}@${miss.start}`);

  test.each([
    // Names in cues and headings are known in any case, with or without "'s".
    ['action', "Lena runs. LENA runs. Lena's runs.", [], []],
    ['action', 'Marko runs. Marko’s runs.', [], []],
    // Words of an action are not names; a heading's DAY is not made known by the heading.
    ['action', 'Zork', [], ['Zork@0']],
    // One letter is never a miss; SHOUTED and Capitalised words pass when the dictionary has them.
    ['dialogue', 'x TOMORROW Tomorrow tomorow', [], ['tomorow@20']],
    // A typographic apostrophe is read as the plain one; words may hold single apostrophes only.
    ['dialogue', "Don’t don''t", [], ['don@6']],
    // Script terms and the script's dictionary are known.
    ['action', "V.O. CONT'D Quillby", [], []],
    ['parenthetical', '(quietly) (softly)', ['quietly'], ['softly@11']],
    // Headings, cues and transitions are never checked.
    ['scene_heading', 'INT. ZORK', [], []],
    ['character', 'ZORK', [], []],
  ] as const)('%s "%s"', (type, text, ignored, expected) => {
    expect(missed(type, text, [...ignored])).toEqual(expected);
  });

  test('a heading makes its names known, but not the words that say when', () => {
    const heading = knownWords([{ type: 'scene_heading', text: "EXT. MARKO'S YARD - NIGHT (CONTINUOUS)" }]);
    expect(['marko', "marko's", 'yard', 'night', 'continuous'].map((word) => heading.has(word))).toEqual([true, true, true, false, false]);
  });
});

describe('suggestions', () => {
  const corrections = testSpeller([], {
    teh: ['ten', 'Teh', 'the', 'tea'],
    londn: ['lend', 'London', 'london', 'loan'],
    wrod: ['a', 'b', 'c', 'd', 'e', 'word', 'g'],
  });
  test.each([
    // A swap of two adjacent letters first, then candidates in the looked-up word's case.
    ['teh', ['the', 'ten', 'tea', 'Teh']],
    // A capitalised word is looked up in lower case and its corrections come back capitalised.
    ['Londn', ['Lend', 'London', 'Loan']],
    ['TEH', ['THE', 'TEN', 'TEA', 'TEH']],
    // At most six.
    ['wrod', ['word', 'a', 'b', 'c', 'd', 'e']],
    ['zzz', []],
  ])('%s', (word, expected) => {
    expect(suggestions(word, corrections)).toEqual(expected);
  });
});
