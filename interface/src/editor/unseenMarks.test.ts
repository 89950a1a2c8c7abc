import type { Node as ProseNode } from 'prosemirror-model';
import { TextSelection, type EditorState } from 'prosemirror-state';
import { describe, expect, test } from 'vitest';
import type { Block, DocumentDelta } from '../core/scriptTypes';
import { deltaTransaction } from './deltaApplication';
import { editorOverCore, script } from './testCore';
import { unseenBarText, unseenPlaces } from './unseenMarks';
import { clearSeenPlace, markCowriterChange, placesOf, selectNextPlace, unseenMarksOf, unseenMarksPlugin } from './unseenMarksPlugin';

/** Position `offset` characters into the text of paragraph `index`. */
function pos(doc: ProseNode, index: number, offset: number): number {
  let at = 1;
  for (let i = 0; i < index; i++) at += doc.child(i).nodeSize;
  return at + offset;
}

/** The marks as `id:"text"`, or `id@offset` for a deletion, in script order. */
function shownMarks(state: EditorState): string[] {
  return [...unseenMarksOf(state)]
    .sort((a, b) => a.from - b.from)
    .map((mark) => {
      const $from = state.doc.resolve(mark.from);
      const id = $from.parent.attrs.id as string;
      if (mark.from === mark.to) return `${id}@${$from.parentOffset}`;
      return `${id}:"${state.doc.textBetween(mark.from, mark.to)}"`;
    });
}

async function editorWithMarks(blocks: Block[]) {
  const editor = await editorOverCore(blocks, 'feature', () => [unseenMarksPlugin]);
  const apply = (delta: DocumentDelta, by?: string) => {
    const tr = deltaTransaction(editor.state, delta);
    if (by) markCowriterChange(tr, by, 5);
    editor.state = editor.state.apply(tr);
  };
  return {
    editor,
    /** A co-writer's document taken in by the workspace, then shown as the page would show it. */
    cowriter(by: string, blocks: Block[]) {
      editor.store.core.call('document.open', { text: JSON.stringify({ id: 'doc_test', format: 'feature', titlePage: {}, blocks }) });
      apply(editor.store.core.call('workspace.editorDelta', {}), by);
    },
    undo() {
      apply(editor.store.core.call('workspace.undo', {}) as DocumentDelta);
    },
    redo() {
      apply(editor.store.core.call('workspace.redo', {}) as DocumentDelta);
    },
  };
}

const opening = script('.INT. ROOM - DAY', '!Lena waits.', '@LENA', '=Hello there.', '!Rain falls.');

describe('unseen marks of a co-writer\'s change', () => {
  test('inserted and replaced text, a retyped block whole and a deletion point are marked with the author', async () => {
    const { editor, cowriter } = await editorWithMarks(opening);
    cowriter('Marcus', [
      { id: 'b0', type: 'shot', text: 'INT. ROOM - DAY' },
      { id: 'b1', type: 'action', text: 'Lena waits by the door.' },
      { id: 'b2', type: 'character', text: 'LENA' },
      { id: 'b3', type: 'dialogue', text: 'Hello you.' },
      { id: 'b4', type: 'action', text: 'Rain.' },
      { id: 'n1', type: 'action', text: 'Thunder.' },
    ]);
    expect(shownMarks(editor.state)).toEqual(['b0:"INT. ROOM - DAY"', 'b1:" by the door"', 'b3:"you"', 'b4@4', 'n1:"Thunder."']);
    expect(unseenMarksOf(editor.state).every((mark) => mark.by === 'Marcus' && mark.at === 5)).toBe(true);
    // The deletion in "Rain." lies one character from the new paragraph: one place.
    expect(unseenBarText(unseenMarksOf(editor.state), placesOf(editor.state).length)).toBe('Marcus changed 4 places');
  });

  test('the writer\'s typing cuts out only what it writes over; typing elsewhere and Enter keep the marks', async () => {
    const { editor, cowriter } = await editorWithMarks(opening);
    cowriter('Marcus', [...opening.slice(0, 1), { id: 'b1', type: 'action', text: 'Lena waits by the door.' }, ...opening.slice(2)]);

    editor.commit(editor.state.tr.insertText('X', pos(editor.state.doc, 1, 13)));
    expect(shownMarks(editor.state)).toEqual(['b1:" by"', 'b1:" the door"']);

    editor.commit(editor.state.tr.insertText('a', pos(editor.state.doc, 1, 15), pos(editor.state.doc, 1, 18)));
    expect(shownMarks(editor.state)).toEqual(['b1:" by"', 'b1:" "', 'b1:" door"']);

    editor.commit(editor.state.tr.insertText('Slowly, ', pos(editor.state.doc, 1, 0)));
    editor.commit(editor.state.tr.split(pos(editor.state.doc, 1, 26)));
    const second = editor.state.doc.child(2).attrs.id as string;
    expect(shownMarks(editor.state)).toEqual(['b1:" by"', 'b1:" "', 'b1:" d"', `${second}:"oor"`]);
  });

  test('a deletion mark goes where the writer types at it, and with text the writer deletes around it', async () => {
    const { editor, cowriter } = await editorWithMarks(script('!One two three.', '!Four five six.'));
    // "two t" and "t" share their "t": the least change takes out "wo t".
    cowriter('Marcus', script('!One three.', '!Four six.'));
    expect(shownMarks(editor.state)).toEqual(['b0@5', 'b1@5']);
    editor.commit(editor.state.tr.insertText('wo t', pos(editor.state.doc, 0, 5)));
    editor.commit(editor.state.tr.delete(pos(editor.state.doc, 1, 3), pos(editor.state.doc, 1, 7)));
    expect(shownMarks(editor.state)).toEqual([]);
  });

  test('undo and redo carry the marks along without adding or clearing any', async () => {
    const { editor, cowriter, undo, redo } = await editorWithMarks(opening);
    cowriter('Marcus', [...opening.slice(0, 3), { id: 'b3', type: 'dialogue', text: 'Hello you.' }, opening[4]]);
    editor.commit(editor.state.tr.insertText('!', pos(editor.state.doc, 3, 9)));
    expect(shownMarks(editor.state)).toEqual(['b3:"you"']);
    undo();
    expect(editor.shown()[3].text).toBe('Hello you.');
    expect(shownMarks(editor.state)).toEqual(['b3:"you"']);
    redo();
    expect(editor.shown()[3].text).toBe('Hello you!.');
    expect(shownMarks(editor.state)).toEqual(['b3:"you"']);
  });
});

describe('places of the unseen bar', () => {
  const span = (start: number, end: number, by = 'Ana') => ({ start, end, by });
  test.each([
    { name: 'marks 2 characters apart are one place', spans: [span(0, 3), span(5, 6)], places: [[0, 6]] },
    { name: 'marks 3 characters apart are two', spans: [span(0, 3), span(6, 7)], places: [[0, 3], [6, 7]] },
    { name: 'touching and overlapping marks are one, in any order', spans: [span(4, 9), span(0, 4), span(2, 5)], places: [[0, 9]] },
    { name: 'a deletion point beside a change is part of it', spans: [span(10, 10), span(3, 8)], places: [[3, 10]] },
    { name: 'a chain of near marks is one place', spans: [span(0, 1), span(3, 4), span(6, 7)], places: [[0, 7]] },
    { name: 'marks of two authors never share a place', spans: [span(0, 5, 'Ana'), span(3, 8, 'Ben')], places: [[0, 5], [3, 8]] },
    {
      name: 'one author\'s place reaches past another\'s mark between',
      spans: [span(0, 2, 'Ana'), span(3, 4, 'Ben'), span(4, 5, 'Ana')],
      places: [[0, 5], [3, 4]],
    },
  ])('$name', ({ spans, places }) => {
    expect(unseenPlaces(spans).map((place) => [place.start, place.end])).toEqual(places);
  });

  test('the bar names the author, or counts co-writers, and says place or places', () => {
    expect(unseenBarText([], 0)).toBeNull();
    expect(unseenBarText([{ by: 'Ana' }], 1)).toBe('Ana changed 1 place');
    expect(unseenBarText([{ by: 'Ana' }, { by: 'Ana' }], 2)).toBe('Ana changed 2 places');
    expect(unseenBarText([{ by: 'Ana' }, { by: 'Ben' }, { by: 'Ana' }], 3)).toBe('2 co-writers changed 3 places');
  });

  test('Next walks the places after the caret and wraps; Seen clears the place under the selection, else the next', async () => {
    const { editor, cowriter } = await editorWithMarks(opening);
    cowriter('Marcus', [
      ...opening.slice(0, 1),
      { id: 'b1', type: 'action', text: 'Lena waits by the door.' },
      ...opening.slice(2, 4),
      // "Rain" and "rain" differ in their first letter: "Heavy r" is what changed.
      { id: 'b4', type: 'action', text: 'Heavy rain falls.' },
    ]);
    const selected = () => editor.state.doc.textBetween(editor.state.selection.from, editor.state.selection.to);
    const go = (make: (state: EditorState) => ReturnType<typeof selectNextPlace>) => {
      editor.state = editor.state.apply(make(editor.state)!);
    };
    editor.state = editor.state.apply(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, pos(editor.state.doc, 2, 0))));
    go(selectNextPlace);
    expect(selected()).toBe('Heavy r');
    go(selectNextPlace);
    expect(selected()).toBe(' by the door');

    // The caret in a block between the places: the next one is cleared.
    editor.state = editor.state.apply(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, pos(editor.state.doc, 3, 2))));
    go(clearSeenPlace);
    expect(shownMarks(editor.state)).toEqual(['b1:" by the door"']);
    // The caret touching the place: that one.
    editor.state = editor.state.apply(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, pos(editor.state.doc, 1, 22))));
    go(clearSeenPlace);
    expect(shownMarks(editor.state)).toEqual([]);
    expect(clearSeenPlace(editor.state)).toBeNull();
  });
});
