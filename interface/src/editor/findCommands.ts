import { TextSelection, type EditorState, type Transaction } from 'prosemirror-state';
import type { EditorView } from 'prosemirror-view';
import { findMatches, replacedText, stepMatch, type Match } from './find';
import { findKey, findStateOf, type FindState } from './findPlugin';
import { raiseNotice } from '../app/feedback/notices';
import { replaceRangeKeepingStyles } from './styleKeeping';

export function setFind(view: EditorView, change: Partial<FindState>): void {
  view.dispatch(view.state.tr.setMeta(findKey, change));
}

function scrollToMiddle(view: EditorView): void {
  const { node } = view.domAtPos(view.state.selection.from);
  const element = node.nodeType === Node.TEXT_NODE ? node.parentElement : (node as HTMLElement);
  element?.scrollIntoView?.({ block: 'center' });
}

// The open bar keeps its matches up to date; with the bar closed the last query is searched only
// when asked, so typing never pays for it.
function matchesOf(state: EditorState): readonly Match[] {
  const find = findStateOf(state);
  return find.open ? find.matches : findMatches(state.doc, find).matches;
}

/** Selects the next (or previous) match of the last query and brings it to the middle of the view. */
export function findNext(view: EditorView, back: boolean): boolean {
  const { from, to } = view.state.selection;
  const match = stepMatch(matchesOf(view.state), from, to, back);
  if (!match) return false;
  view.dispatch(view.state.tr.setSelection(TextSelection.create(view.state.doc, match.from, match.to)));
  scrollToMiddle(view);
  return true;
}

/** Replaces the selection when it is a match, then goes to the next one. */
export function replaceOne(view: EditorView): void {
  const { from, to } = view.state.selection;
  if (matchesOf(view.state).some((match) => match.from === from && match.to === to)) {
    const { replacement } = findStateOf(view.state);
    const tr = view.state.tr;
    replaceRangeKeepingStyles(tr, from, to, replacement);
    // The replacement is selected, so Next goes past it even when it holds the query.
    view.dispatch(tr.setSelection(TextSelection.create(tr.doc, from, from + replacement.length)));
  }
  findNext(view, false);
}

/**
 * Every match replaced literally, keeping styles, as one change. All of them: the cap on matches
 * is for counting and drawing only. From the last to the first, so the earlier ones stay put.
 */
export function replaceAllTransaction(state: EditorState): { tr: Transaction; count: number } {
  const find = findStateOf(state);
  const { matches } = findMatches(state.doc, find, Infinity);
  const tr = state.tr;
  for (let i = matches.length - 1; i >= 0; i--) replaceRangeKeepingStyles(tr, matches[i].from, matches[i].to, find.replacement);
  return { tr, count: matches.length };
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
