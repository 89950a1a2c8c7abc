import { CoreError } from '../core/core';
import type { ScriptDocument } from '../core/scriptTypes';
import type { WorkspaceStore } from '../app/workspaceStore';
import type { EditorLink } from './editorLink';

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
export function receiveCowriterDocument(store: WorkspaceStore, document: ScriptDocument, author: string): boolean {
  if (openPage?.view && openPage.store === store) return openPage.applyCowriterDocument(document, author);
  // FIXME: with no page open the change is taken without unseen marks.
  try {
    store.run('document.open', { text: JSON.stringify(document) });
    return true;
  } catch (error) {
    if (error instanceof CoreError) return false;
    throw error;
  }
}
