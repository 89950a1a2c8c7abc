import { TextSelection, type Command, type EditorState } from 'prosemirror-state';
import type { BlockEdit } from '../core/scriptTypes';
import { activeBlock } from './activeBlock';
import { applyEdits } from './editApplication';
import type { EditorLink } from './editorLink';
import { plainType } from './elementFlow';
import { formatOf } from './scriptFormat';

/** Shift-Enter: a line feed inside the element. */
export const lineFeedCommand: Command = (state, dispatch) => {
  dispatch?.(state.tr.insertText('\n').scrollIntoView());
  return true;
};

/** Typing ")" right before a ")" in a parenthetical only steps over it. */
export function stepOverParenthesis(state: EditorState, from: number, to: number, text: string): boolean {
  if (text !== ')' || from !== to) return false;
  const { node, pos } = activeBlock(state);
  if (node.attrs.type !== 'parenthetical') return false;
  const offset = from - pos - 1;
  return node.textContent[offset] === ')';
}

/** The dual toggle of the core for the block holding the caret; the selection stays. */
export function dualCommand(link: EditorLink): Command {
  return (state, dispatch) => {
    if (formatOf(state).kind !== 'screen') return false;
    const { index } = activeBlock(state);
    const answer = link.store.core.call('dialogue.toggleDual', { index });
    if (!answer || !dispatch) return true;
    dispatch(applyEdits(state.tr, answer.edits as BlockEdit[]));
    return true;
  };
}

export function dualAtCommand(link: EditorLink, index: number): Command {
  return (state, dispatch) => {
    const answer = link.store.core.call('dialogue.toggleDual', { index });
    if (answer && dispatch) dispatch(applyEdits(state.tr, answer.edits as BlockEdit[]));
    return true;
  };
}

export type CaseChange = 'upper' | 'lower' | 'title';

function titleCase(text: string, startsWord: boolean): string {
  let out = '';
  let boundary = startsWord;
  for (const c of text.toLowerCase()) {
    out += boundary ? c.toUpperCase() : c;
    boundary = /[\s("“'‘’-]/.test(c);
  }
  return out;
}

/** Changes the case of the selected text, piece by piece, keeping marks and the selection. */
export function caseCommand(to: CaseChange): Command {
  return (state, dispatch) => {
    const { from, to: end } = state.selection;
    if (from === end) return false;
    if (!dispatch) return true;
    const tr = state.tr;
    state.doc.nodesBetween(from, end, (node, pos) => {
      if (!node.isText) return true;
      const start = Math.max(from, pos);
      const stop = Math.min(end, pos + node.nodeSize);
      const text = node.text!.slice(start - pos, stop - pos);
      const before = start > pos ? node.text![start - pos - 1] : start === state.doc.resolve(start).start() ? ' ' : state.doc.textBetween(start - 1, start, '\n', ' ');
      const changed = to === 'upper' ? text.toUpperCase() : to === 'lower' ? text.toLowerCase() : titleCase(text, /^$|[\s("“'‘’-]/.test(before));
      // Same length for the common scripts; a longer form (ß → SS) is simply taken as it is.
      if (changed !== text) tr.replaceWith(tr.mapping.map(start), tr.mapping.map(stop), state.schema.text(changed, node.marks));
      return false;
    });
    tr.setSelection(TextSelection.create(tr.doc, tr.mapping.map(from, -1), tr.mapping.map(end)));
    dispatch(tr);
    return true;
  };
}

/** A new element after the block holding the caret; after a page break an empty plain one too. */
export function insertElementCommand(type: string): Command {
  return (state, dispatch) => {
    if (!dispatch) return true;
    const { node, pos } = activeBlock(state);
    const element = state.schema.nodes.element;
    const after = pos + node.nodeSize;
    const tr = state.tr.insert(after, element.create({ type }));
    let caret = after + 1;
    if (type === 'page_break') {
      tr.insert(after + 2, element.create({ type: plainType(formatOf(state)) }));
      caret = after + 3;
    }
    dispatch(tr.setSelection(TextSelection.create(tr.doc, caret)).scrollIntoView());
    return true;
  };
}
