import { readFileSync } from 'node:fs';
import { EditorState, type Plugin, type Transaction } from 'prosemirror-state';
import { loadCore } from '../core/loadCore';
import type { Block } from '../core/scriptTypes';
import { WorkspaceStore } from '../app/workspaceStore';
import { blocksToDoc, docToBlocks } from './blockConversion';
import { changeEdits } from './changeEdits';
import { applyFieldChanges } from './deltaApplication';

const wasmBinary = readFileSync(new URL('../core/generated/quillane-core.wasm', import.meta.url));

/** A script given compactly: "@LENA" a cue, "=Hi." dialogue, "!Go." action, ".INT. X" a heading. */
export function script(...lines: string[]): Block[] {
  const types: Record<string, string> = { '@': 'character', '=': 'dialogue', '!': 'action', '.': 'scene_heading', '(': 'parenthetical' };
  return lines.map((line, i) => {
    const type = types[line[0]];
    return { id: `b${i}`, type, text: type === 'parenthetical' ? line : line.slice(1) };
  });
}

/**
 * An editor state over a real core's workspace, without a page: `commit` sends a transaction's
 * changes as the page would, and `inSync` tells whether the paragraphs equal the stored blocks.
 */
export async function editorOverCore(blocks: Block[], format = 'feature', plugins: (store: WorkspaceStore) => Plugin[] = () => []) {
  const store = new WorkspaceStore(await loadCore({ wasmBinary }));
  store.run('document.open', { text: JSON.stringify({ id: 'doc_test', format, titlePage: {}, blocks }) });
  const opened = store.core.call('workspace.editorDocument', {});
  let state = EditorState.create({ doc: blocksToDoc(opened.document.blocks), plugins: plugins(store) });
  return {
    store,
    get state() {
      return state;
    },
    set state(next: EditorState) {
      state = next;
    },
    commit(tr: Transaction) {
      const before = state;
      state = state.apply(tr);
      const { edits, groupKey } = changeEdits(before.doc, state.doc);
      const answer = store.core.call('workspace.editorChange', { edits, groupKey, at: 1_000 });
      if ('fixes' in answer && answer.fixes.length > 0) {
        const fix = state.tr;
        applyFieldChanges(fix, answer.fixes);
        state = state.apply(fix);
      }
      return { edits, groupKey };
    },
    stored(): Block[] {
      return store.core.call('document.get', {}).document.blocks;
    },
    shown(): Block[] {
      return docToBlocks(state.doc);
    },
  };
}
