import { TextSelection, type Transaction } from 'prosemirror-state';
import type { BlockEdit } from '../core/scriptTypes';
import type { EditorLink } from './editorLink';
import { applyEdits, indexOfId } from './editApplication';
import { blockAt } from './activeBlock';
import { plainType } from './elementFlow';
import type { FormatInfo } from './scriptFormat';

/**
 * "NAME: line" typed as action: the core reads it as a cue and dialogue; an empty action follows
 * with the caret in it. False when the line doesn't read as one.
 */
export function convertNameLine(tr: Transaction, link: EditorLink, blockId: string, format: FormatInfo): boolean {
  const answer = link.store.core.call('speech.convertNameLine', { blockId });
  if (!answer) return false;
  applyEdits(tr, answer.edits as BlockEdit[]);
  const index = indexOfId(tr, answer.dialogueId);
  if (index < 0) return false;
  const dialogue = blockAt(tr.doc, index);
  const after = dialogue.pos + dialogue.node.nodeSize;
  tr.insert(after, tr.doc.type.schema.nodes.element.create({ type: plainType(format) }));
  tr.setSelection(TextSelection.create(tr.doc, after + 1));
  return true;
}
