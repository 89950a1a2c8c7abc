import type { Node as ProseNode } from 'prosemirror-model';
import type { Block, BlockEdit } from '../core/scriptTypes';
import { blockChanges, nodeToBlock } from './blockConversion';

export interface EditorEdits {
  edits: BlockEdit[];
  /** "type:{blockId}" when exactly one block changed, keeping its id and type. */
  groupKey?: string;
}

/**
 * The edit list that turns the paragraphs of `before` into those of `after`. Paragraphs are
 * immutable and shared between states, so the unchanged ones are found by identity: the common
 * prefix and suffix, then, in the changed middle, old paragraphs matched to new ones by id in order.
 */
export function changeEdits(before: ProseNode, after: ProseNode): EditorEdits {
  const oldCount = before.childCount;
  const newCount = after.childCount;
  let prefix = 0;
  while (prefix < oldCount && prefix < newCount && before.child(prefix) === after.child(prefix)) prefix++;
  let suffix = 0;
  while (
    suffix < oldCount - prefix &&
    suffix < newCount - prefix &&
    before.child(oldCount - 1 - suffix) === after.child(newCount - 1 - suffix)
  )
    suffix++;

  const oldMiddle: Block[] = [];
  for (let i = prefix; i < oldCount - suffix; i++) oldMiddle.push(nodeToBlock(before.child(i)));
  const newMiddle: Block[] = [];
  for (let i = prefix; i < newCount - suffix; i++) newMiddle.push(nodeToBlock(after.child(i)));

  // Old positions by id; a new paragraph keeps an old one's place only while ids come in order.
  const oldIndex = new Map<string, number>();
  oldMiddle.forEach((block, i) => {
    if (block.id && !oldIndex.has(block.id)) oldIndex.set(block.id, i);
  });
  const matched = new Map<number, number>(); // new index → old index
  let lastOld = -1;
  const claimed = new Set<number>();
  newMiddle.forEach((block, i) => {
    const at = block.id ? oldIndex.get(block.id) : undefined;
    if (at !== undefined && at > lastOld && !claimed.has(at)) {
      matched.set(i, at);
      claimed.add(at);
      lastOld = at;
    }
  });

  const edits: BlockEdit[] = [];
  oldMiddle.forEach((block, i) => {
    if (!claimed.has(i)) edits.push({ kind: 'delete', blockId: block.id });
  });
  let updates = 0;
  let updatedId = '';
  let typeKept = true;
  // New paragraphs may have no id yet (the core gives them one), so each is inserted after the
  // nearest kept block before it; inserting from the last to the first keeps their order.
  const inserts: BlockEdit[] = [];
  let anchor: string | null = prefix > 0 ? nodeToBlock(after.child(prefix - 1)).id : null;
  newMiddle.forEach((block, i) => {
    const at = matched.get(i);
    if (at !== undefined) {
      anchor = block.id;
      const changes = blockChanges(oldMiddle[at], block);
      if (Object.keys(changes).length > 0) {
        edits.push({ kind: 'update', blockId: block.id, changes });
        updates++;
        updatedId = block.id;
        if ('type' in changes) typeKept = false;
      }
    } else {
      inserts.push({ kind: 'insert', afterId: anchor, block: { ...block } });
    }
  });
  edits.push(...inserts.reverse());

  const single = edits.length === 1 && updates === 1 && typeKept;
  return single ? { edits, groupKey: `type:${updatedId}` } : { edits };
}
