import type { Node as ProseNode } from 'prosemirror-model';
import type { EditorState, Transaction } from 'prosemirror-state';
import type { Block, DocumentDelta } from '../core/scriptTypes';
import { blockChanges, blockMeta, blockToNode, nodeToBlock, sameBlock } from './blockConversion';
import { markExternal } from './external';
import { styleKeepingEdit } from './styleKeeping';

export interface BlockFieldChange {
  index: number;
  changes: Partial<Record<string, unknown>>;
}

/** The block with the fields of an update's `changes` merged over it; null removes a field. */
export function mergeChanges(block: Block, changes: Partial<Record<string, unknown>>): Block {
  const out: Block = { ...block };
  for (const [key, value] of Object.entries(changes)) {
    if (value === null || value === undefined) delete out[key];
    else out[key] = value;
  }
  return out;
}

function positionOf(doc: ProseNode, index: number): number {
  let pos = 0;
  for (let i = 0; i < index; i++) pos += doc.child(i).nodeSize;
  return pos;
}

/**
 * Brings the paragraph at `index` to `next` with the least change: its type and meta when they
 * differ, its text only between the common prefix and suffix, and its styles in place, so that
 * positions in the paragraph (the caret, unseen marks) stay where they were.
 */
export function updateParagraph(tr: Transaction, index: number, next: Block): void {
  const pos = positionOf(tr.doc, index);
  const node = tr.doc.child(index);
  const current = nodeToBlock(node);
  if (sameBlock(current, next) && current.id === next.id) return;
  const changes = blockChanges(current, next);
  const meta = blockMeta(next);
  if (current.id !== next.id || 'type' in changes || JSON.stringify(node.attrs.meta) !== JSON.stringify(meta)) {
    tr.setNodeMarkup(pos, null, { id: next.id || null, type: next.type, meta });
  }
  const fresh = blockToNode(next);
  const edit = 'text' in changes ? styleKeepingEdit(current.text, next.text) : null;
  if (edit) {
    const slice = fresh.content.cut(edit.start, edit.start + edit.text.length);
    if (slice.size === 0) tr.delete(pos + 1 + edit.start, pos + 1 + edit.end);
    else tr.replaceWith(pos + 1 + edit.start, pos + 1 + edit.end, slice);
  }
  if ('styles' in changes) restyle(tr, pos, fresh);
}

// The paragraph at `pos` already holds `fresh`'s text: its styles become `fresh`'s.
function restyle(tr: Transaction, pos: number, fresh: ProseNode): void {
  tr.removeMark(pos + 1, pos + 1 + fresh.content.size);
  fresh.content.forEach((child, offset) => {
    for (const mark of child.marks) tr.addMark(pos + 1 + offset, pos + 1 + offset + child.nodeSize, mark);
  });
}

/** Applies per-block field changes (the core's fixes, or a delta's kept blocks) to `tr`. */
export function applyFieldChanges(tr: Transaction, changed: readonly BlockFieldChange[]): void {
  for (const { index, changes } of changed) {
    if (index < 0 || index >= tr.doc.childCount) continue;
    updateParagraph(tr, index, mergeChanges(nodeToBlock(tr.doc.child(index)), changes));
  }
}

/**
 * The transaction that shows a document that came from outside (undo, a co-writer, a checker fix),
 * with the least change. It is marked external: it is never reported back as the writer's change.
 */
export function deltaTransaction(state: EditorState, delta: DocumentDelta): Transaction {
  const tr = state.tr;
  const count = state.doc.childCount;
  const prefix = Math.min(delta.prefix, count);
  const suffix = Math.min(delta.suffix, count - prefix);
  const from = positionOf(state.doc, prefix);
  const to = state.doc.content.size - sizeOfLast(state.doc, suffix);
  const nodes = delta.blocks.map(blockToNode);
  if (nodes.length > 0 || from !== to) {
    if (nodes.length === 0 && prefix + suffix === 0) {
      // The editor always holds one block; the core never sends an empty script, but keep the rule.
      tr.replaceWith(from, to, state.schema.nodes.element.create({ type: 'action' }));
    } else if (nodes.length === 0) {
      tr.delete(from, to);
    } else {
      tr.replaceWith(from, to, nodes);
    }
  }
  applyFieldChanges(tr, delta.changed);
  return markExternal(tr);
}

function sizeOfLast(doc: ProseNode, suffix: number): number {
  let size = 0;
  for (let i = doc.childCount - suffix; i < doc.childCount; i++) size += doc.child(i).nodeSize;
  return size;
}
