import type { Mark, Node as ProseNode } from 'prosemirror-model';
import type { Block, StyleRun } from '../core/scriptTypes';
import { scriptSchema, type BlockMeta } from './schema';

// Both directions are cached per object, so an unchanged block or paragraph converts to the very
// same object and a keystroke rebuilds one block.
const nodeOfBlock = new WeakMap<Block, ProseNode>();
const blockOfNode = new WeakMap<ProseNode, Block>();

const flagOfMark = { strong: 'bold', em: 'italic', underline: 'underline' } as const;
type Flag = (typeof flagOfMark)[keyof typeof flagOfMark];

/** The block's fields beyond id, type, text and styles. */
export function blockMeta(block: Block): BlockMeta {
  let meta: Record<string, unknown> | null = null;
  for (const key of Object.keys(block)) {
    if (key === 'id' || key === 'type' || key === 'text' || key === 'styles') continue;
    if (block[key] === undefined) continue;
    (meta ??= {})[key] = block[key];
  }
  return meta;
}

function marksOf(bits: number): Mark[] {
  const marks: Mark[] = [];
  if (bits & 1) marks.push(scriptSchema.marks.strong.create());
  if (bits & 2) marks.push(scriptSchema.marks.em.create());
  if (bits & 4) marks.push(scriptSchema.marks.underline.create());
  return marks;
}

function runBits(run: StyleRun): number {
  return (run.bold ? 1 : 0) | (run.italic ? 2 : 0) | (run.underline ? 4 : 0);
}

/** The paragraph's inline content: the text cut where the stored (normalised) style runs change. */
function styledContent(text: string, styles: StyleRun[] | undefined): ProseNode[] {
  if (text.length === 0) return [];
  if (!styles || styles.length === 0) return [scriptSchema.text(text)];
  const pieces: ProseNode[] = [];
  let at = 0;
  for (const run of styles) {
    const start = Math.max(at, Math.min(run.start, text.length));
    const end = Math.max(start, Math.min(run.end, text.length));
    if (start > at) pieces.push(scriptSchema.text(text.slice(at, start)));
    if (end > start) pieces.push(scriptSchema.text(text.slice(start, end), marksOf(runBits(run))));
    at = end;
  }
  if (at < text.length) pieces.push(scriptSchema.text(text.slice(at)));
  return pieces;
}

export function blockToNode(block: Block): ProseNode {
  const cached = nodeOfBlock.get(block);
  if (cached) return cached;
  const node = scriptSchema.nodes.element.create(
    { id: block.id || null, type: block.type, meta: blockMeta(block) },
    styledContent(block.text, block.styles),
  );
  nodeOfBlock.set(block, node);
  blockOfNode.set(node, block);
  return node;
}

/** The style runs the paragraph's marks stand for, in normal form. */
export function stylesOfNode(node: ProseNode): StyleRun[] {
  const runs: StyleRun[] = [];
  let offset = 0;
  node.forEach((child) => {
    const length = child.text?.length ?? 0;
    let bits = 0;
    for (const mark of child.marks) {
      const flag = flagOfMark[mark.type.name as keyof typeof flagOfMark] as Flag | undefined;
      if (flag) bits |= flag === 'bold' ? 1 : flag === 'italic' ? 2 : 4;
    }
    if (bits !== 0 && length > 0) {
      const last = runs[runs.length - 1];
      if (last && last.end === offset && runBits(last) === bits) last.end += length;
      else {
        const run: StyleRun = { start: offset, end: offset + length };
        if (bits & 1) run.bold = true;
        if (bits & 2) run.italic = true;
        if (bits & 4) run.underline = true;
        runs.push(run);
      }
    }
    offset += length;
  });
  return runs;
}

export function nodeToBlock(node: ProseNode): Block {
  const cached = blockOfNode.get(node);
  if (cached) return cached;
  const { id, type, meta } = node.attrs as { id: string | null; type: string; meta: BlockMeta };
  const block: Block = { ...(meta ?? {}), id: id ?? '', type, text: node.textContent };
  const styles = stylesOfNode(node);
  if (styles.length > 0) block.styles = styles;
  blockOfNode.set(node, block);
  if (id) nodeOfBlock.set(block, node);
  return block;
}

/** The editor's document for a block list; an empty list shows as one empty action. */
export function blocksToDoc(blocks: readonly Block[]): ProseNode {
  const nodes = blocks.length > 0 ? blocks.map(blockToNode) : [scriptSchema.nodes.element.create({ type: 'action' })];
  return scriptSchema.nodes.doc.create(null, nodes);
}

export function docToBlocks(doc: ProseNode): Block[] {
  const blocks: Block[] = [];
  doc.forEach((node) => blocks.push(nodeToBlock(node)));
  return blocks;
}

function sameStyles(a: StyleRun[] | undefined, b: StyleRun[] | undefined): boolean {
  const left = a ?? [];
  const right = b ?? [];
  return left.length === right.length && left.every((run, i) => run.start === right[i].start && run.end === right[i].end && runBits(run) === runBits(right[i]));
}

function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  return JSON.stringify(a) === JSON.stringify(b);
}

/**
 * The fields of `after` that differ from `before`, as an update edit carries them: a value for a
 * field set or changed, null for one that went.
 */
export function blockChanges(before: Block, after: Block): Record<string, unknown> {
  const changes: Record<string, unknown> = {};
  if (before.type !== after.type) changes.type = after.type;
  if (before.text !== after.text) changes.text = after.text;
  if (!sameStyles(before.styles, after.styles)) changes.styles = after.styles && after.styles.length > 0 ? after.styles : null;
  const keys = new Set([...Object.keys(before), ...Object.keys(after)]);
  for (const key of keys) {
    if (key === 'id' || key === 'type' || key === 'text' || key === 'styles') continue;
    if (!sameValue(before[key], after[key])) changes[key] = after[key] === undefined ? null : after[key];
  }
  return changes;
}

/** Equal in every field, by the editor's rule for outside documents. */
export function sameBlock(a: Block, b: Block): boolean {
  return a === b || (a.id === b.id && Object.keys(blockChanges(a, b)).length === 0);
}
