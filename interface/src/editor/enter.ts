import { TextSelection, type Command, type EditorState, type Transaction } from 'prosemirror-state';
import type { Node as ProseNode } from 'prosemirror-model';
import type { WorkspaceStore } from '../app/workspaceStore';
import { CoreError } from '../core/core';
import { activeBlock, withinOneBlock } from './activeBlock';
import { changeEdits } from './changeEdits';
import { completes, completionFor } from './completion';
import type { EditorLink } from './editorLink';
import { nextOnEnter, plainType } from './elementFlow';
import { convertNameLine } from './nameLine';
import { formatOf } from './scriptFormat';
import { enclosed, setTypeTransaction } from './setType';

/**
 * Enter starts the next element in the order scripts flow: an empty special element becomes plain,
 * a "NAME: line" becomes a speech, otherwise the block splits at the caret and the new block takes
 * the Enter flow's type; after dialogue it offers the other speaker, selected. A selection across
 * blocks is deleted first and Enter is handled on what is left.
 */
export function enterCommand(link: EditorLink): Command {
  return (state, dispatch) => {
    if (!dispatch) return true;
    if (withinOneBlock(state)) {
      dispatch(enterTransaction(state, state.tr, link, completionFor(state)));
      return true;
    }
    const tr = state.tr.deleteSelection();
    dispatch(
      whileCoreHolds(link.store, state.doc, tr.doc, () => {
        const { node } = activeBlock(tr);
        const type = node.attrs.type as string;
        const text = node.textContent;
        const offer = completes(type) && text.length > 0 ? link.store.core.call('completion.offer', { type, text }) : null;
        return enterTransaction(state, tr, link, offer);
      }),
    );
    return true;
  };
}

/**
 * Runs `work` while the core's copy of the script reads `after` instead of `before`: the core
 * answers cues, names and completions from its copy. The change is then taken back, leaving the
 * history as it was, so the deletion and the Enter on it are stored as one step.
 */
function whileCoreHolds<T>(store: WorkspaceStore, before: ProseNode, after: ProseNode, work: () => T): T {
  let held = false;
  try {
    held = !('unchanged' in store.core.call('workspace.editorChange', { edits: changeEdits(before, after).edits }));
  } catch (error) {
    // Refused: the answers come from the script as stored, and the change itself will be refused too.
    if (!(error instanceof CoreError)) throw error;
  }
  try {
    return work();
  } finally {
    if (held) store.core.call('workspace.undo', {});
  }
}

/** Enter at the selection of `tr`, which lies within one block; `offer` is the completion on offer there. */
function enterTransaction(state: EditorState, tr: Transaction, link: EditorLink, offer: string | null): Transaction {
  const format = formatOf(state);
  const { node, pos, index } = activeBlock(tr);
  const type = node.attrs.type as string;
  const text = node.textContent;
  const plain = plainType(format);
  const { $from, $to } = tr.selection;
  // A selection reaching the end counts as a caret there: Enter on the offered speaker keeps the name.
  const atEnd = $to.parentOffset === node.content.size;

  if (text.length === 0 && type !== plain && format.kind !== 'av') return setTypeTransaction(state, plain, tr) ?? tr;
  if (type === 'action' && atEnd && node.attrs.id && convertNameLine(tr, link, node.attrs.id as string, format)) return tr.scrollIntoView();

  const schema = state.schema;
  const start = pos + 1;
  let headEnd = atEnd ? node.content.size : $from.parentOffset;
  let tail = text.slice($to.parentOffset);
  const nextType = nextOnEnter(format, type);
  // The head keeps its styles; the moved text goes on plain.
  tr.delete(start + headEnd, start + node.content.size);
  if (atEnd && offer) {
    tr.replaceWith(start, start + headEnd, schema.text(offer));
    headEnd = offer.length;
  }
  if (type === 'parenthetical') {
    const head = text.slice(0, headEnd);
    if (!enclosed(head)) {
      if (!head.endsWith(')')) {
        tr.insert(start + headEnd, schema.text(')'));
        headEnd++;
      }
      if (!head.startsWith('(')) {
        tr.insert(start, schema.text('('));
        headEnd++;
      }
    }
    if (tail.startsWith(')')) tail = tail.slice(1);
  }
  const after = start + headEnd + 1;
  let content: ProseNode[] = tail ? [schema.text(tail)] : [];
  let selectName: string | null = null;
  if (nextType === 'character' && type === 'dialogue' && tail.length === 0) {
    selectName = link.store.core.call('speech.otherSpeaker', { index });
    if (selectName) content = [schema.text(selectName)];
  }
  tr.insert(after, schema.nodes.element.create({ type: nextType }, content));
  if (selectName) tr.setSelection(TextSelection.create(tr.doc, after + 1, after + 1 + selectName.length));
  else tr.setSelection(TextSelection.create(tr.doc, after + 1));
  return tr.scrollIntoView();
}
