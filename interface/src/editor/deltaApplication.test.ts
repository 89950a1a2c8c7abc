import { TextSelection } from 'prosemirror-state';
import { describe, expect, test } from 'vitest';
import type { DocumentDelta } from '../core/scriptTypes';
import { deltaTransaction } from './deltaApplication';
import { isExternal } from './external';
import { scriptSchema } from './schema';
import { editorOverCore, script } from './testCore';

describe('documents from outside, applied with the least change', () => {
  test('undo of a split comes back as a delta that restores the page and keeps the other paragraphs', async () => {
    const editor = await editorOverCore(script('.INT. A - DAY', '!One. Two.', '@LENA'));
    const tr = editor.state.tr.delete(20, 25);
    tr.insert(21, scriptSchema.nodes.element.create({ type: 'action' }, scriptSchema.text('Two.')));
    editor.commit(tr);
    expect(editor.shown()).toHaveLength(4);
    const heading = editor.state.doc.child(0);
    const cue = editor.state.doc.child(3);

    const undo = editor.store.core.call('workspace.undo', {}) as DocumentDelta;
    const applied = deltaTransaction(editor.state, undo);
    expect(isExternal(applied)).toBe(true);
    editor.state = editor.state.apply(applied);
    expect(editor.shown()).toEqual(editor.stored());
    expect(editor.state.doc.child(0)).toBe(heading);
    expect(editor.state.doc.child(2)).toBe(cue);
  });

  test('a rename changes only the middle of kept texts, so the caret elsewhere in them stays put', async () => {
    const editor = await editorOverCore(script('@THEO', '=Ask Theo now.'));
    // The caret after "now" in the dialogue.
    editor.state = editor.state.apply(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, 21)));
    editor.store.run('characters.rename', { oldName: 'THEO', newName: 'Teddy' });
    const delta = editor.store.core.call('workspace.editorDelta', {});
    expect(delta.blocks).toEqual([]);
    expect(delta.changed.map((change) => change.index)).toEqual([0, 1]);
    editor.state = editor.state.apply(deltaTransaction(editor.state, delta));
    expect(editor.shown()).toEqual(editor.stored());
    expect(editor.shown()[1].text).toBe('Ask Teddy now.');
    expect(editor.state.selection.head).toBe(22);
  });

  test('a delta with new blocks between kept ones replaces just those, and style changes keep positions in the text', async () => {
    const editor = await editorOverCore(script('.INT. A - DAY', '!Middle.', '!End.'));
    // The caret between "En" and "d." of the last paragraph.
    editor.state = editor.state.apply(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, 26)));
    editor.store.run('document.applyEdits', {
      edits: [
        { kind: 'delete', blockId: 'b1' },
        { kind: 'insert', afterId: 'b0', block: { id: 'n1', type: 'character', text: 'MARCUS' } },
        { kind: 'update', blockId: 'b2', changes: { styles: [{ start: 0, end: 3, bold: true }] } },
      ],
    });
    const end = editor.state.doc.child(0);
    const delta = editor.store.core.call('workspace.editorDelta', {});
    editor.state = editor.state.apply(deltaTransaction(editor.state, delta));
    expect(editor.shown()).toEqual(editor.stored());
    expect(editor.state.doc.child(0)).toBe(end);
    expect(editor.state.doc.child(2).child(0).marks.map((mark) => mark.type.name)).toEqual(['strong']);
    expect(editor.state.doc.child(2).child(1).marks).toEqual([]);
    // The heading, then "MARCUS" in place of "Middle.", one character shorter.
    expect(editor.state.selection.head).toBe(25);
  });
});
