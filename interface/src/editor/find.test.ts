import { EditorState } from 'prosemirror-state';
import { describe, expect, test } from 'vitest';
import { blocksToDoc, docToBlocks } from './blockConversion';
import { countText, findMatches, maxMatches, replacedText, stepMatch } from './find';
import { replaceAllTransaction } from './findCommands';
import { findKey, findPlugin } from './findPlugin';
import { script } from './testCore';

const doc = blocksToDoc(script('@LENA', '=Lena? Helena sees lena_x and LENA.', '!Lena.'));

describe('find and replace', () => {
  test('matches are literal, ignore case unless asked, and with whole words touch no letter, digit or underscore', () => {
    const cases: [string, boolean, boolean, string[]][] = [
      ['lena', false, false, ['0:0', '1:0', '1:8', '1:18', '1:29', '2:0']],
      ['lena', false, true, ['0:0', '1:0', '1:29', '2:0']],
      ['Lena', true, true, ['1:0', '2:0']],
      ['a.', false, false, ['1:32', '2:3']],
      ['(', false, false, []],
    ];
    for (const [query, matchCase, wholeWords, expected] of cases) {
      const { matches } = findMatches(doc, { query, matchCase, wholeWords });
      expect(matches.map((match) => `${match.blockIndex}:${match.start}`), query).toEqual(expected);
    }
  });

  test('counts read as words, and the limit is shown with a plus', () => {
    expect([countText(0, false), countText(1, false), countText(3, false), countText(maxMatches, true)]).toEqual([
      'No matches',
      '1 match',
      '3 matches',
      '2000+',
    ]);
    expect([replacedText(0), replacedText(1), replacedText(4)]).toEqual(['Nothing to replace.', 'Replaced 1 match.', 'Replaced 4 matches.']);
    const many = blocksToDoc(script(`!${'a'.repeat(maxMatches + 5)}`));
    expect(findMatches(many, { query: 'a', matchCase: false, wholeWords: false })).toMatchObject({ capped: true });
  });

  test('next wraps from the selection, previous walks back, and the selected match is skipped', () => {
    const { matches } = findMatches(doc, { query: 'lena', matchCase: false, wholeWords: true });
    expect(stepMatch(matches, matches[1].from, matches[1].to, false)).toBe(matches[2]);
    expect(stepMatch(matches, matches[3].to, matches[3].to, false)).toBe(matches[0]);
    expect(stepMatch(matches, matches[1].from, matches[1].to, true)).toBe(matches[0]);
    expect(stepMatch(matches, 0, 0, true)).toBe(matches[3]);
  });

  test('replace all puts in the replacement as written, keeping styles match by match, and replaces past the limit', () => {
    // Each match is its own style-keeping replacement: "Bob" keeps its italics and the added "by" takes
    // the plain blank after it; the bold "and" between the matches stays.
    const styled = blocksToDoc([{ id: 'b0', type: 'action', text: 'Bob and bob', styles: [{ start: 0, end: 3, italic: true }, { start: 4, end: 7, bold: true }] }]);
    const replaced = replaceAllTransaction(withFind(styled, 'bob', 'Bobby'));
    expect(replaced.count).toBe(2);
    expect(docToBlocks(replaced.tr.doc)).toEqual([
      { id: 'b0', type: 'action', text: 'Bobby and Bobby', styles: [{ start: 0, end: 3, italic: true }, { start: 6, end: 9, bold: true }] },
    ]);

    const many = replaceAllTransaction(withFind(blocksToDoc(script(`!${'a'.repeat(maxMatches + 5)}`, '!a')), 'a', '$&'));
    expect(many.count).toBe(maxMatches + 6);
    expect(docToBlocks(many.tr.doc).map((block) => block.text)).toEqual(['$&'.repeat(maxMatches + 5), '$&']);
  });
});

function withFind(doc: ReturnType<typeof blocksToDoc>, query: string, replacement: string): EditorState {
  const state = EditorState.create({ doc, plugins: [findPlugin] });
  return state.apply(state.tr.setMeta(findKey, { open: true, query, replacement }));
}
