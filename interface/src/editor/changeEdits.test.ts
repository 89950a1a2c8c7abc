import { describe, expect, test } from 'vitest';
import { editorOverCore, script } from './testCore';
import { scriptSchema } from './schema';

const element = scriptSchema.nodes.element;

describe('edit lists from editor transactions, through the core', () => {
  test('typing in one block is one update under the typing key; the core ends up with the page', async () => {
    const editor = await editorOverCore(script('.INT. KITCHEN - NIGHT', '@LENA', '=Hi.'));
    const { edits, groupKey } = editor.commit(editor.state.tr.insertText(' there', 32, 32));
    expect(edits).toEqual([{ kind: 'update', blockId: 'b2', changes: { text: 'Hi. there' } }]);
    expect(groupKey).toBe('type:b2');
    expect(editor.stored()).toEqual(editor.shown());
  });

  test('a split sends the new paragraph without an id; the id the core gives comes back as a fix', async () => {
    const editor = await editorOverCore(script('!One. Two.'));
    const tr = editor.state.tr;
    tr.delete(5, 10).insert(6, element.create({ type: 'action' }, scriptSchema.text('Two.')));
    const { edits, groupKey } = editor.commit(tr);
    expect(edits).toEqual([
      { kind: 'update', blockId: 'b0', changes: { text: 'One.' } },
      { kind: 'insert', afterId: 'b0', block: { id: '', type: 'action', text: 'Two.' } },
    ]);
    expect(groupKey).toBeUndefined();
    const shown = editor.shown();
    expect(shown[1].id).toMatch(/^b_[0-9a-z]+$/);
    expect(editor.stored()).toEqual(shown);
  });

  test('several new paragraphs in a row keep their order; deletions and type changes go as such', async () => {
    const editor = await editorOverCore(script('.INT. A - DAY', '!Gone.', '!Kept.'));
    const gone = editor.state.doc.child(0).nodeSize;
    const tr = editor.state.tr.delete(gone, gone + editor.state.doc.child(1).nodeSize);
    tr.insert(gone, [element.create({ type: 'character' }, scriptSchema.text('LENA')), element.create({ type: 'dialogue' }, scriptSchema.text('Hi.'))]);
    tr.setNodeMarkup(tr.doc.content.size - tr.doc.lastChild!.nodeSize, null, { id: 'b2', type: 'transition', meta: null });
    const { edits } = editor.commit(tr);
    expect(edits.map((edit) => edit.kind)).toEqual(['delete', 'update', 'insert', 'insert']);
    expect(editor.shown().map((block) => `${block.type}:${block.text}`)).toEqual([
      'scene_heading:INT. A - DAY',
      'character:LENA',
      'dialogue:Hi.',
      'transition:Kept.',
    ]);
    expect(editor.stored()).toEqual(editor.shown());
  });

  test('a pasted copy of a block keeps the first its id; the copy gets a new one without the extras', async () => {
    const editor = await editorOverCore([{ id: 'c1', type: 'character', text: 'LENA', extension: 'V.O.' }]);
    const copy = editor.state.doc.child(0);
    editor.commit(editor.state.tr.insert(editor.state.doc.content.size, copy));
    const [first, second] = editor.shown();
    expect(first).toEqual({ id: 'c1', type: 'character', text: 'LENA', extension: 'V.O.' });
    expect(second.id).not.toBe('c1');
    expect(second.extension).toBeUndefined();
    expect(editor.stored()).toEqual(editor.shown());
  });
});
