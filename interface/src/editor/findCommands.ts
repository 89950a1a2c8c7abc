import { TextSelection, type EditorState, type Transaction } from 'prosemirror-state';
import type { EditorView } from 'prosemirror-view';
import { replacedText, stepMatch } from './find';
import { findKey, findStateOf, type FindState } from './findPlugin';
import { raiseNotice } from '../app/feedback/notices';

export function setFind(view: EditorView, change: Partial<FindState>): void {
  view.dispatch(view.state.tr.setMeta(findKey, change));
}

function scrollToMiddle(view: EditorView): void {
  const { node } = view.domAtPos(view.state.selection.from);
  const element = node.nodeType === Node.TEXT_NODE ? node.parentElement : (node as HTMLElement);
  element?.scrollIntoView?.({ block: 'center' });
}

/** Selects the next (or previous) match and brings it to the middle of the view. */
export function findNext(view: EditorView, back: boolean): boolean {
  const find = findStateOf(view.state);
  const { from, to } = view.state.selection;
  const match = stepMatch(find.matches, from, to, back);
  if (!match) return false;
  view.dispatch(view.state.tr.setSelection(TextSelection.create(view.state.doc, match.from, match.to)));
  scrollToMiddle(view);
  return true;
}

/** Replaces the selection when it is a match, then goes to the next one. */
export function replaceOne(view: EditorView): void {
  const find = findStateOf(view.state);
  const { from, to } = view.state.selection;
  if (find.matches.some((match) => match.from === from && match.to === to)) {
    view.dispatch(view.state.tr.insertText(find.replacement, from, to));
  }
  findNext(view, false);
}

/** Every match replaced literally, keeping the styles of the words replaced, as one change. */
export function replaceAllTransaction(state: EditorState): { tr: Transaction; count: number } {
  const find = findStateOf(state);
  const tr = state.tr;
  for (let i = find.matches.length - 1; i >= 0; i--) {
    const match = find.matches[i];
    if (find.replacement.length === 0) tr.delete(match.from, match.to);
    else tr.insertText(find.replacement, match.from, match.to);
  }
  return { tr, count: find.matches.length };
}

export function replaceAll(view: EditorView): void {
  const { tr, count } = replaceAllTransaction(view.state);
  if (count > 0) view.dispatch(tr);
  raiseNotice(replacedText(count));
}

/** The selected text for the query: at most 200 characters, blocks joined by a blank. */
export function selectedQuery(state: EditorState): string {
  const { from, to } = state.selection;
  return state.doc.textBetween(from, to, ' ').slice(0, 200);
}
