import { EditorState, PluginKey, TextSelection, type Transaction } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { describe, expect, test } from 'vitest';
import { blocksToDoc } from './blockConversion';
import { blockDecorationsPlugin, editsTextOnly } from './blockDecorations';
import { overlaysKey, overlaysPlugin, positionsById } from './overlays';
import { markerDetails, pageStartsPlugin } from './pageStartsPlugin';
import { scriptSchema } from './schema';
import { script } from './testCore';

const doc = blocksToDoc(script('.INT. ROOM - NIGHT', '!Lena waits.', '@LENA', '=Now.'));
const start = (index: number) => [...positionsById(doc).values()][index];

describe('block decorations', () => {
  test('only edits of text and styles inside one block count as text edits', () => {
    const state = EditorState.create({ doc });
    const cases: [string, (tr: Transaction) => Transaction, boolean][] = [
      ['typing', (tr) => tr.insertText('x', start(1) + 3), true],
      ['deleting inside a block', (tr) => tr.delete(start(1) + 1, start(1) + 5), true],
      ['bold', (tr) => tr.addMark(start(1) + 1, start(3) + 2, scriptSchema.marks.strong.create()), true],
      ['moving the caret', (tr) => tr.setSelection(TextSelection.create(tr.doc, start(2) + 1)), true],
      ['splitting a block', (tr) => tr.split(start(1) + 3), false],
      ['joining two blocks', (tr) => tr.delete(start(1) + 3, start(2) + 2), false],
      ['changing a block type', (tr) => tr.setNodeMarkup(start(1), undefined, { ...doc.child(1).attrs, type: 'transition' }), false],
    ];
    for (const [name, change, expected] of cases) expect(editsTextOnly(change(state.tr)), name).toBe(expected);
  });

  test('a text edit maps the set; a change of blocks or of the overlays works it out again', () => {
    let computed = 0;
    const key = new PluginKey('marked');
    const plugin = blockDecorationsPlugin(key, (state, overlays) => {
      computed++;
      const out: Decoration[] = [];
      state.doc.forEach((node, pos) => {
        if (overlays.pageStarts[node.attrs.id as string]) out.push(Decoration.node(pos, pos + node.nodeSize, { class: 'marked' }));
      });
      return DecorationSet.create(state.doc, out);
    }, ['pageStarts']);
    const marked = (state: EditorState) => {
      const set = plugin.props.decorations!.call(plugin, state) as DecorationSet;
      return set.find().map((decoration) => state.doc.nodeAt(decoration.from)!.attrs.id as string);
    };
    let state = EditorState.create({ doc, plugins: [overlaysPlugin, plugin] });
    state = state.apply(state.tr.setMeta(overlaysKey, { pageStarts: { b1: '2', b3: '3' } }));
    expect(marked(state)).toEqual(['b1', 'b3']);
    expect(computed).toBe(1);

    state = state.apply(state.tr.insertText('Still, ', start(1) + 1));
    expect(marked(state)).toEqual(['b1', 'b3']);
    expect(computed).toBe(1);

    state = state.apply(state.tr.split(positionsById(state.doc).get('b0')! + 3));
    expect(marked(state)).toEqual(['b1', 'b3']);
    expect(computed).toBe(2);

    state = state.apply(state.tr.setMeta(overlaysKey, { pageStarts: { b2: '2' } }));
    expect(marked(state)).toEqual(['b2']);
    expect(computed).toBe(3);
  });
});

describe('page-start markers', () => {
  const markers = (state: EditorState) =>
    (pageStartsPlugin.props.decorations!.call(pageStartsPlugin, state) as DecorationSet)
      .find()
      .sort((a, b) => a.from - b.from);
  const shown = (state: EditorState) => markers(state).map((marker) => `${state.doc.nodeAt(marker.from - 1)!.attrs.id}:${markerDetails(marker).label}`);
  const withStarts = (state: EditorState, pageStarts: Record<string, string>) => state.apply(state.tr.setMeta(overlaysKey, { pageStarts }));
  const blocks = blocksToDoc(script('.INT. ROOM - NIGHT', '!One.', '!Two.', '!Three.', '!Four.', '!Five.'));

  test('new page starts keep the markers before the first page that moved and redraw the rest', () => {
    let state = withStarts(EditorState.create({ doc: blocks, plugins: [overlaysPlugin, pageStartsPlugin] }), { b2: '2.', b4: '3.' });
    expect(shown(state)).toEqual(['b2:2.', 'b4:3.']);
    const cases: [string, Record<string, string>, string[]][] = [
      ['a later page moves', { b2: '2.', b5: '3.' }, ['b2:2.', 'b5:3.']],
      ['a page comes between', { b2: '2.', b3: '3.', b5: '4.' }, ['b2:2.', 'b3:3.', 'b5:4.']],
      ['the last page goes', { b2: '2.' }, ['b2:2.']],
      ['an earlier block starts the first page after the title', { b1: '2.', b2: '3.' }, ['b1:2.', 'b2:3.']],
      ['a locked page inserted', { b1: '2.', b2: '2A.' }, ['b1:2.', 'b2:2A.']],
    ];
    for (const [name, starts, expected] of cases) {
      state = withStarts(state, starts);
      expect(shown(state), name).toEqual(expected);
    }
    // The marker before the page that moved is the same one, not drawn again.
    state = withStarts(EditorState.create({ doc: blocks, plugins: [overlaysPlugin, pageStartsPlugin] }), { b2: '2.', b4: '3.' });
    const [kept, moved] = markers(state);
    state = withStarts(state, { b2: '2.', b5: '3.' });
    expect(markerDetails(markers(state)[0])).toBe(markerDetails(kept));
    expect(markerDetails(markers(state)[1])).not.toBe(markerDetails(moved));
  });

  test('typing maps the markers and other overlays leave them as they are', () => {
    let state = withStarts(EditorState.create({ doc: blocks, plugins: [overlaysPlugin, pageStartsPlugin] }), { b3: '2.' });
    const before = markers(state);
    state = state.apply(state.tr.insertText('Still ', start(1) + 1));
    state = state.apply(state.tr.setMeta(overlaysKey, { issues: [{ ruleId: 'r', severity: 'warning', message: 'm', blockId: 'b1' }] }));
    expect(shown(state)).toEqual(['b3:2.']);
    expect(markers(state)[0].from).toBe(before[0].from + 'Still '.length);
  });
});
