import { EditorState, TextSelection, type Transaction } from 'prosemirror-state';
import { describe, expect, test } from 'vitest';
import type { SpellingCheck } from '../aids/spelling/misses';
import { testSpeller } from '../aids/spelling/testSpeller';
import { blocksToDoc } from './blockConversion';
import { markExternal } from './external';
import { SpellingCache, spellingCacheLimit } from './spellingCache';
import { shownMisses, spellingKey, spellingPlugin, type SpellingInputs } from './spellingPlugin';
import { script } from './testCore';

const words = ['go', 'now', 'the', 'door', 'opens'];

// A page with the speller at work; `type` types at the caret as the writer would.
function page(lines: string[], inputs: Partial<SpellingInputs> = {}) {
  const speller = testSpeller(words);
  let state = EditorState.create({ doc: blocksToDoc(script(...lines)), plugins: [spellingPlugin(() => {})] });
  const api = {
    speller,
    get state() {
      return state;
    },
    set(change: Partial<SpellingInputs>) {
      state = state.apply(state.tr.setMeta(spellingKey, change));
    },
    caret(index: number, offset?: number) {
      let pos = 0;
      for (let i = 0; i < index; i++) pos += state.doc.child(i).nodeSize;
      const at = pos + 1 + (offset ?? state.doc.child(index).content.size);
      state = state.apply(state.tr.setSelection(TextSelection.create(state.doc, at)));
    },
    type(text: string) {
      state = state.apply(state.tr.insertText(text));
    },
    backspace() {
      const { head } = state.selection;
      state = state.apply(state.tr.delete(head - 1, head));
    },
    /** A change that came from elsewhere: a co-writer, an undo. */
    external(edit: (tr: Transaction) => Transaction) {
      state = state.apply(markExternal(edit(state.tr)));
    },
    shown: () => shownMisses(state).find().map((miss) => state.doc.textBetween(miss.from, miss.to)),
    recheck() {
      speller.checked.length = 0;
    },
  };
  api.set({ speller, ignored: new Set(), dictionary: [], ...inputs });
  return api;
}

describe('spelling misses on the page', () => {
  test('the word ending at the caret is left alone while it is typed, and shows once the writer moves on', () => {
    const editor = page(['!Go now']);
    editor.caret(0);
    editor.type(' Quik');
    expect(editor.shown()).toEqual([]);
    editor.type(' ');
    expect(editor.shown()).toEqual(['Quik']);
    editor.type('Zork');
    expect(editor.shown()).toEqual(['Quik']);
    editor.caret(0, 0);
    expect(editor.shown()).toEqual(['Quik', 'Zork']);
    // Putting the caret after a miss is not typing it.
    editor.caret(0);
    expect(editor.shown()).toEqual(['Quik', 'Zork']);
  });

  test('a change from elsewhere leaves the word being typed alone', () => {
    const editor = page(['!Go', '!Now']);
    editor.caret(1);
    editor.type(' Zork');
    editor.external((tr) => tr.insertText('Blah ', 1));
    expect(editor.shown()).toEqual(['Blah']);
  });

  test('a keystroke checks the block it changed and no other; text seen before is not checked again', () => {
    const editor = page(['!Go now', '!The door opens', '@LENA', '=Go']);
    editor.caret(1);
    editor.recheck();
    editor.type('x');
    expect(editor.speller.checked).toEqual(['The', 'the', 'door', 'opensx']);
    editor.recheck();
    editor.backspace();
    expect(editor.speller.checked).toEqual([]);
    expect(editor.shown()).toEqual([]);
  });

  // Each change starts from a page whose misses were all checked once.
  test.each<[string, (editor: ReturnType<typeof page>) => void, boolean, string[]]>([
    ['typing in an action leaves the cache', (e) => (e.caret(0), e.type(' now')), false, ['Zork', 'Frob']],
    ['a dictionary with the same words leaves the cache', (e) => e.set({ dictionary: ['quillby'] }), false, ['Zork', 'Frob']],
    ['typing a name into a cue makes it known everywhere', (e) => (e.caret(2), e.type(' ZORK')), true, ['Frob']],
    ['a learned word', (e) => e.set({ dictionary: ['quillby', 'zork'] }), true, ['Frob']],
    ['an ignored word', (e) => e.set({ ignored: new Set(['zork']) }), true, ['Frob']],
    ['another speller', (e) => e.set({ speller: testSpeller([...words, 'zork']) }), true, ['Frob']],
    ['no speller shows nothing', (e) => e.set({ speller: null }), false, []],
  ])('%s', (_name, change, rechecked, shown) => {
    const editor = page(['!Go Zork', '!Frob Quillby', '@LENA', '=Go'], { dictionary: ['quillby'] });
    editor.recheck();
    change(editor);
    // Only a cache started afresh asks the speller at work about the untouched second block.
    const current = spellingKey.getState(editor.state)!.inputs.speller as ReturnType<typeof testSpeller> | null;
    expect(current?.checked.includes('Frob') ?? false).toBe(rechecked);
    expect(editor.shown()).toEqual(shown);
  });
});

describe('the spelling cache', () => {
  test(`starts afresh past ${spellingCacheLimit} entries`, () => {
    const speller = testSpeller([]);
    const check: SpellingCheck = { speller, known: new Set(), ignored: new Set() };
    const cache = new SpellingCache();
    // Words of letters only: "qa", "qb", … "qbaa" …
    const text = (i: number) => `q${[...i.toString(26)].map((digit) => String.fromCharCode(97 + parseInt(digit, 26))).join('')}`;
    for (let i = 0; i < spellingCacheLimit; i++) cache.misses('action', text(i), check);
    speller.checked.length = 0;
    cache.misses('action', 'qa', check);
    expect(speller.checked).toEqual([]);
    cache.misses('action', 'new', check);
    cache.misses('action', 'qa', check);
    expect(speller.checked).toEqual(['new', 'qa']);
  });

  test('keeps misses per block type as well as text', () => {
    const speller = testSpeller([]);
    const cache = new SpellingCache();
    const check: SpellingCheck = { speller, known: new Set(), ignored: new Set() };
    expect(cache.misses('character', 'ZORK', check)).toEqual([]);
    expect(cache.misses('action', 'ZORK', check)).toEqual([{ word: 'ZORK', start: 0, end: 4 }]);
  });
});
