import { EditorState, TextSelection } from 'prosemirror-state';
import type { DecorationSet } from 'prosemirror-view';
import { expect, test } from 'vitest';
import { activeBlockPlugin } from './activeBlockPlugin';
import { blocksToDoc } from './blockConversion';
import { overlaysKey, overlaysPlugin, positionsById } from './overlays';
import { script } from './testCore';

// What the page shows of the marks: each marked block's id with its class and placeholder.
function shown(state: EditorState): string[] {
  const set = activeBlockPlugin.props.decorations!.call(activeBlockPlugin, state) as DecorationSet;
  return set.find().map((decoration) => {
    const node = state.doc.nodeAt(decoration.from)!;
    expect(decoration.to).toBe(decoration.from + node.nodeSize);
    const attrs = (decoration as unknown as { type: { attrs: Record<string, string> } }).type.attrs;
    return [node.attrs.id, attrs.class, attrs['data-placeholder'] ?? ''].join(' ').trim();
  });
}

test('the caret block stays marked through typing, emptying, moving, splitting and reading aloud', () => {
  const doc = blocksToDoc(script('.INT. ROOM - NIGHT', '!Lena waits.', '@LENA', '=Now.'));
  const at = (state: EditorState, id: string) => positionsById(state.doc).get(id)!;
  let state = EditorState.create({ doc, plugins: [overlaysPlugin, activeBlockPlugin] });
  state = state.apply(state.tr.setSelection(TextSelection.create(state.doc, at(state, 'b1') + 1)));
  expect(shown(state)).toEqual(['b1 block-active']);

  state = state.apply(state.tr.insertText('Still, '));
  expect(state.doc.child(1).textContent).toBe('Still, Lena waits.');
  expect(shown(state)).toEqual(['b1 block-active']);

  // Typing before the block moves it: the mark moves with it.
  state = state.apply(state.tr.insertText('THE ', at(state, 'b0') + 1));
  expect(shown(state)).toEqual(['b1 block-active']);

  const b3 = at(state, 'b3');
  state = state.apply(state.tr.setSelection(TextSelection.create(state.doc, b3 + 1)).delete(b3 + 1, b3 + 5));
  expect(shown(state)).toEqual(['b3 block-active is-empty Dialogue']);
  state = state.apply(state.tr.insertText('W'));
  expect(shown(state)).toEqual(['b3 block-active']);

  state = state.apply(state.tr.split(at(state, 'b0') + 3));
  expect(shown(state)).toEqual(['b3 block-active']);

  state = state.apply(state.tr.setMeta(overlaysKey, { readingBlockId: 'b2' }));
  expect(shown(state).sort()).toEqual(['b2 block-reading', 'b3 block-active']);
  state = state.apply(state.tr.insertText('x', at(state, 'b1') + 1));
  expect(shown(state).sort()).toEqual(['b2 block-reading', 'b3 block-active']);
});
