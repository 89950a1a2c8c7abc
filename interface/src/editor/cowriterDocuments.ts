import { EditorState } from 'prosemirror-state';
import { CoreError } from '../core/core';
import type { ScriptDocument } from '../core/scriptTypes';
import type { WorkspaceStore } from '../app/workspaceStore';
import { browserStorage, type KeyValueStorage } from '../platform/storage';
import { blocksToDoc } from './blockConversion';
import { deltaTransaction } from './deltaApplication';
import type { EditorLink } from './editorLink';
import { markCowriterChange, setUnseenMarks, unseenMarksOf, unseenMarksPlugin } from './unseenMarksPlugin';
import { loadUnseenMarks, saveUnseenMarks } from './unseenStorage';

let openPage: EditorLink | null = null;

/** The script page now open, which shows co-writers' documents with their changes marked as unseen. */
export function pageOpened(link: EditorLink): void {
  openPage = link;
}

export function pageClosed(link: EditorLink): void {
  if (openPage === link) openPage = null;
}

/**
 * Hands in a co-writer's document: recorded in the workspace as its own step, and shown on the
 * open page with what changed marked unseen. A document the core refuses is dropped without a
 * message; answers whether it was taken.
 */
export function receiveCowriterDocument(
  store: WorkspaceStore,
  document: ScriptDocument,
  author: string,
  storage: KeyValueStorage = browserStorage(),
): boolean {
  if (openPage?.view && openPage.store === store) return openPage.applyCowriterDocument(document, author);
  return takeUnshown(store, document, author, storage);
}

// With no script page open, the marks are made on the script as the page would show it and stored,
// so the page shows them once it opens.
function takeUnshown(store: WorkspaceStore, document: ScriptDocument, author: string, storage: KeyValueStorage): boolean {
  const shown = store.core.call('workspace.editorDocument', {}).document;
  let opened;
  try {
    opened = store.run('document.open', { text: JSON.stringify(document) });
  } catch (error) {
    if (error instanceof CoreError) return false;
    throw error;
  }
  // Another script altogether keeps its own marks.
  if ('unchanged' in opened || opened.document.id !== shown.id) return true;
  const delta = store.core.call('workspace.editorDelta', {});
  let state = EditorState.create({ doc: blocksToDoc(shown.blocks), plugins: [unseenMarksPlugin] });
  state = state.apply(setUnseenMarks(state.tr, loadUnseenMarks(storage, shown.id, state.doc)));
  state = state.apply(markCowriterChange(deltaTransaction(state, delta), author, Date.now()));
  saveUnseenMarks(storage, shown.id, state.doc, unseenMarksOf(state));
  return true;
}
