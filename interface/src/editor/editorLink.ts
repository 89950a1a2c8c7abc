import { EditorState, type Plugin, type Transaction } from 'prosemirror-state';
import type { EditorView } from 'prosemirror-view';
import { CoreError } from '../core/core';
import type { DocumentDelta, ScriptDocument } from '../core/scriptTypes';
import type { WorkspaceStore } from '../app/workspaceStore';
import { browserStorage, type KeyValueStorage } from '../platform/storage';
import { activeBlock } from './activeBlock';
import { blocksToDoc } from './blockConversion';
import { changeEdits } from './changeEdits';
import { completes, completionKey } from './completion';
import { applyFieldChanges, deltaTransaction } from './deltaApplication';
import { isExternal, markExternal } from './external';
import { stage } from './keystrokeStages';
import { scriptFormatKey, type FormatInfo } from './scriptFormat';
import { markCowriterChange, setUnseenMarks, unseenMarksOf } from './unseenMarksPlugin';
import { loadUnseenMarks, saveUnseenMarks } from './unseenStorage';
import { raiseNotice } from '../app/feedback/notices';

// Marks are stored once they have stopped changing for this long.
const unseenSaveDelayMs = 500;

/**
 * The editor's line to the core's workspace. Every change the writer makes goes to the core as an
 * edit list; whatever the core changed beyond it, and every document that comes from elsewhere
 * (undo, a rename, a co-writer), comes back as a delta applied as an external transaction.
 */
export class EditorLink {
  readonly store: WorkspaceStore;
  view: EditorView | null = null;
  #seen: number;
  #formats: FormatInfo[];
  #listeners = new Set<(state: EditorState) => void>();
  readonly #storage: KeyValueStorage;
  #docId = '';
  #unseenTimer: ReturnType<typeof setTimeout> | undefined;

  constructor(store: WorkspaceStore, storage: KeyValueStorage = browserStorage()) {
    this.store = store;
    this.#storage = storage;
    this.#formats = store.core.call('formats.list', {}) as FormatInfo[];
    this.#seen = -1;
  }

  /** The editor's first state, showing the workspace's document. */
  initialState(plugins: (format: FormatInfo) => Plugin[]): EditorState {
    const { version, document } = this.store.core.call('workspace.editorDocument', {});
    this.#seen = version;
    this.#docId = document.id;
    const state = EditorState.create({ doc: blocksToDoc(document.blocks), plugins: plugins(this.format(document.format)) });
    return state.apply(setUnseenMarks(state.tr, loadUnseenMarks(this.#storage, document.id, state.doc)));
  }

  format(id: string): FormatInfo {
    return this.#formats.find((format) => format.id === id) ?? this.#formats[0];
  }

  /** Hears every new editor state (the element bar, the hint line, find). */
  onState(listener: (state: EditorState) => void): () => void {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }

  // One new state per keystroke: the writer's change, the core's fixes and the completion on offer
  // are settled first, so the page is redrawn once.
  dispatch = (tr: Transaction): void => {
    const view = this.view;
    if (!view) return;
    const before = view.state;
    let state = stage('apply', () => before.apply(tr));
    if (tr.docChanged && !isExternal(tr)) state = stage('core', () => this.#report(before, state));
    state = stage('completion', () => this.#withCompletion(state));
    stage('page', () => view.updateState(state));
    if (unseenMarksOf(state) !== unseenMarksOf(before)) this.#keepUnseenSoon();
    stage('listeners', () => {
      for (const listener of [...this.#listeners]) listener(view.state);
    });
  };

  /** Sends the change to the core; answers the state with the core's fixes, or `before` when refused. */
  #report(before: EditorState, after: EditorState): EditorState {
    const { edits, groupKey } = changeEdits(before.doc, after.doc);
    if (edits.length === 0) return after;
    let answer;
    try {
      answer = this.store.core.call('workspace.editorChange', { edits, groupKey, at: Date.now() });
    } catch (error) {
      // A change the core refuses is not applied: the page goes back to what the core holds.
      raiseNotice(error instanceof CoreError ? error.message : String(error));
      return before;
    }
    if ('unchanged' in answer) return after;
    this.#seen = answer.version;
    let state = after;
    if (answer.fixes.length > 0) {
      const tr = state.tr;
      applyFieldChanges(tr, answer.fixes);
      state = state.apply(markExternal(tr));
    }
    // The views hear of the change once the page shows it.
    queueMicrotask(() => this.store.refresh({ typing: true }));
    return state;
  }

  /** Brings the page up to the workspace's document when something else changed it. */
  catchUp(): void {
    if (!this.view || this.store.version('document') === this.#seen) return;
    this.applyDelta(this.store.core.call('workspace.editorDelta', {}));
  }

  /** Shows a document from outside; `cowriter` names the co-writer whose change it is, which then shows as unseen. */
  applyDelta(delta: DocumentDelta, cowriter?: string): void {
    const view = this.view;
    if (!view) return;
    this.#seen = delta.version;
    const docId = delta.fields?.id;
    const otherDocument = typeof docId === 'string' && docId !== this.#docId;
    if (otherDocument) this.keepUnseen();
    const tr = deltaTransaction(view.state, delta);
    const format = delta.fields?.format;
    if (typeof format === 'string') tr.setMeta(scriptFormatKey, this.format(format));
    if (cowriter !== undefined) markCowriterChange(tr, cowriter, Date.now());
    this.dispatch(tr);
    if (otherDocument) {
      this.#docId = docId;
      clearTimeout(this.#unseenTimer);
      this.dispatch(setUnseenMarks(view.state.tr, loadUnseenMarks(this.#storage, docId, view.state.doc)));
    }
  }

  /**
   * Takes a co-writer's document: the workspace records it as its own step, and the page shows it
   * with what changed marked as unseen. A document the core refuses is dropped; answers whether it
   * was taken.
   */
  applyCowriterDocument(document: ScriptDocument, author: string): boolean {
    try {
      if ('unchanged' in this.store.core.call('document.open', { text: JSON.stringify(document) })) return true;
    } catch (error) {
      if (error instanceof CoreError) return false;
      throw error;
    }
    if (this.view) this.applyDelta(this.store.core.call('workspace.editorDelta', {}), author);
    this.store.refresh();
    return true;
  }

  /** Stores the unseen marks now (the page is being hidden or closed). */
  keepUnseen(): void {
    clearTimeout(this.#unseenTimer);
    this.#unseenTimer = undefined;
    const view = this.view;
    if (view) saveUnseenMarks(this.#storage, this.#docId, view.state.doc, unseenMarksOf(view.state));
  }

  #keepUnseenSoon(): void {
    clearTimeout(this.#unseenTimer);
    this.#unseenTimer = setTimeout(() => this.keepUnseen(), unseenSaveDelayMs);
  }

  undo(): boolean {
    return this.#step('workspace.undo');
  }

  redo(): boolean {
    return this.#step('workspace.redo');
  }

  #step(op: 'workspace.undo' | 'workspace.redo'): boolean {
    const answer = this.store.core.call(op, {});
    if (!('unchanged' in answer)) this.applyDelta(answer);
    this.store.refresh();
    return true;
  }

  #withCompletion(state: EditorState): EditorState {
    const { node, index } = activeBlock(state);
    const type = node.attrs.type as string;
    const text = node.textContent;
    const current = completionKey.getState(state);
    if (!completes(type) || text.length === 0 || !state.selection.empty) {
      return current ? state.apply(state.tr.setMeta(completionKey, null)) : state;
    }
    if (current && current.index === index && current.text === text) return state;
    const offer = this.store.core.call('completion.offer', { type, text });
    return state.apply(state.tr.setMeta(completionKey, { index, text, offer }));
  }
}
