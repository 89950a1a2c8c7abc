import type { Node as ProseNode } from 'prosemirror-model';
import type { EditorState, Selection } from 'prosemirror-state';

/** A state, or a transaction on its way. */
export type Place = { selection: Selection; doc: ProseNode };

export interface ActiveBlock {
  node: ProseNode;
  index: number;
  /** The position before the paragraph. */
  pos: number;
}

/** The paragraph holding the caret (the selection's head). */
export function activeBlock(state: Place): ActiveBlock {
  const $head = state.selection.$head;
  const index = $head.index(0);
  if ($head.depth >= 1) return { node: $head.node(1), index, pos: $head.before(1) };
  const clamped = Math.min(index, state.doc.childCount - 1);
  let pos = 0;
  for (let i = 0; i < clamped; i++) pos += state.doc.child(i).nodeSize;
  return { node: state.doc.child(clamped), index: clamped, pos };
}

/** The paragraph at `index` with its position. */
export function blockAt(doc: ProseNode, index: number): ActiveBlock {
  let pos = 0;
  for (let i = 0; i < index; i++) pos += doc.child(i).nodeSize;
  return { node: doc.child(index), index, pos };
}

/** Whether the selection lies inside one paragraph. */
export function withinOneBlock(state: EditorState): boolean {
  const { $from, $to } = state.selection;
  return $from.index(0) === $to.index(0);
}
