import { EditorState } from 'prosemirror-state';
import type { DecorationSet } from 'prosemirror-view';
import { describe, expect, test } from 'vitest';
import { blocksToDoc } from './blockConversion';
import { breakdownTagsKey, breakdownTagsPlugin } from './breakdownTagsPlugin';
import { overlaysKey, overlaysPlugin, positionsById } from './overlays';
import { script } from './testCore';

const doc = blocksToDoc(script('.INT. PAWN SHOP - DAY', '!Maya lifts a revolver.', '.INT. CAR - NIGHT', '!The revolver waits.'));
// The position of a block's first character.
const textStart = (state: EditorState, index: number) => [...positionsById(state.doc).values()][index] + 1;
const props = { color: '#8E24AA', label: 'Props' };

// What the set draws: the text under each mark, with its title and style.
function drawn(state: EditorState) {
  const set = breakdownTagsKey.getState(state) as DecorationSet;
  return set.find().map((decoration) => {
    const attrs = (decoration as unknown as { type: { attrs: Record<string, string> } }).type.attrs;
    return [state.doc.textBetween(decoration.from, decoration.to), attrs.title, attrs.style];
  });
}

describe('breakdown tag marks on the page', () => {
  test('are drawn from the marks of the settled script, follow typing by mapping, and give way to new marks', () => {
    let state = EditorState.create({ doc, plugins: [overlaysPlugin, breakdownTagsPlugin] });
    const tagMarks = { b1: [{ tagId: 't1', start: 13, end: 21, ...props }], b3: [{ tagId: 't2', start: 4, end: 12, ...props }] };
    state = state.apply(state.tr.setMeta(overlaysKey, { tagMarks }));
    expect(drawn(state)).toEqual([
      ['revolver', 'Props', '--tag-colour: #8E24AA'],
      ['revolver', 'Props', '--tag-colour: #8E24AA'],
    ]);

    // Typing before a mark moves it with its words; the set is mapped, not worked out again.
    const before = breakdownTagsKey.getState(state);
    state = state.apply(state.tr.insertText('Then ', textStart(state, 1)));
    expect(drawn(state).map(([text]) => text)).toEqual(['revolver', 'revolver']);
    expect(breakdownTagsKey.getState(state)).not.toBe(before);
    // Typing over the marked words takes the mark away with them until the core says otherwise.
    state = state.apply(state.tr.insertText('pistol', textStart(state, 3) + 4, textStart(state, 3) + 12));
    expect(drawn(state).map(([text]) => text)).toEqual(['revolver']);

    // Other overlays leave the marks alone; new marks replace them, and an unknown block is skipped.
    const kept = breakdownTagsKey.getState(state);
    state = state.apply(state.tr.setMeta(overlaysKey, { pageStarts: { b2: '2.' } }));
    expect(breakdownTagsKey.getState(state)).toBe(kept);
    state = state.apply(state.tr.setMeta(overlaysKey, { tagMarks: { gone: [{ tagId: 't3', start: 0, end: 3, ...props }], b3: [] } }));
    expect(drawn(state)).toEqual([]);
  });
});
