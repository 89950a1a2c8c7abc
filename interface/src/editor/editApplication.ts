import type { Transaction } from 'prosemirror-state';
import type { Block, BlockEdit } from '../core/scriptTypes';
import { blockToNode, nodeToBlock } from './blockConversion';
import { mergeChanges, updateParagraph } from './deltaApplication';

export function indexOfId(tr: Transaction, id: string): number {
  for (let i = 0; i < tr.doc.childCount; i++) if (tr.doc.child(i).attrs.id === id) return i;
  return -1;
}

function positionOf(tr: Transaction, index: number): number {
  let pos = 0;
  for (let i = 0; i < index; i++) pos += tr.doc.child(i).nodeSize;
  return pos;
}

/** Applies an edit list the core proposed (a name line, the dual toggle) to the editor's paragraphs. */
export function applyEdits(tr: Transaction, edits: readonly BlockEdit[]): Transaction {
  for (const edit of edits) {
    if (edit.kind === 'update') {
      const index = indexOfId(tr, edit.blockId);
      if (index >= 0) updateParagraph(tr, index, mergeChanges(nodeToBlock(tr.doc.child(index)), edit.changes));
    } else if (edit.kind === 'insert') {
      const index = edit.afterId === null ? -1 : indexOfId(tr, edit.afterId);
      if (edit.afterId !== null && index < 0) continue;
      const pos = index < 0 ? 0 : positionOf(tr, index) + tr.doc.child(index).nodeSize;
      tr.insert(pos, blockToNode({ id: '', ...edit.block } as Block));
    } else {
      const index = indexOfId(tr, edit.blockId);
      if (index >= 0 && tr.doc.childCount > 1) {
        const pos = positionOf(tr, index);
        tr.delete(pos, pos + tr.doc.child(index).nodeSize);
      }
    }
  }
  return tr;
}
