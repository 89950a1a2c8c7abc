import type { Node as ProseNode } from 'prosemirror-model';
import { Plugin, PluginKey, type EditorState } from 'prosemirror-state';
import type { DecorationSet } from 'prosemirror-view';

/** A format-checker issue on a block. */
export interface BlockIssue {
  ruleId: string;
  severity: 'error' | 'warning' | 'suggestion';
  message: string;
  blockId?: string | null;
}

/** A breakdown tag's words in a block's text, in the category's colour and titled with its label. */
export interface TagMark {
  tagId: string;
  start: number;
  end: number;
  color: string;
  label: string;
}

/** A category the Tag… picker offers. */
export interface TagCategory {
  id: string;
  label: string;
  color: string;
}

/** A margin note (the document's `comments`). */
export interface NoteMark {
  id: string;
  blockId: string;
  start: number;
  end: number;
  text: string;
  resolved?: unknown;
}

export interface CowriterCaret {
  blockId: string;
  offset: number;
  end?: number;
  name: string;
  color: string;
}

/** What other parts of the program know about the text, drawn over it. */
export interface EditorOverlays {
  issues: BlockIssue[];
  /** The checker's markers hidden while the writer writes. */
  quietChecks: boolean;
  /** The breakdown's tag marks by block id, worked out by the core for the settled script. */
  tagMarks: Record<string, readonly TagMark[]>;
  categories: TagCategory[];
  notes: NoteMark[];
  activeNoteId: string | null;
  carets: CowriterCaret[];
  readingBlockId: string | null;
  /** Block id → page label, for each block that starts a page after the first. */
  pageStarts: Record<string, string>;
  revisionNames: RevisionNames;
}

/** Revision colour id → its name and the colour it is drawn in (the core's `revisions.colours`). */
export type RevisionNames = Record<string, { name: string; colour: string }>;

export function revisionNamesOf(colours: readonly { id: string; name: string; colour: string }[]): RevisionNames {
  return Object.fromEntries(colours.map((colour) => [colour.id, { name: colour.name, colour: colour.colour }]));
}

/** How a block's revision bar is drawn: in the revision's colour, titled "{name} revision". */
export function revisionBar(names: RevisionNames, revision: string): { colour: string; title: string } {
  const known = names[revision];
  const name = known?.name ?? revision.charAt(0).toUpperCase() + revision.slice(1);
  return { colour: known?.colour ?? revision, title: `${name} revision` };
}

export const emptyOverlays: EditorOverlays = {
  issues: [],
  quietChecks: false,
  tagMarks: {},
  categories: [],
  notes: [],
  activeNoteId: null,
  carets: [],
  readingBlockId: null,
  pageStarts: {},
  revisionNames: {},
};

export const overlaysKey = new PluginKey<EditorOverlays>('overlays');

/** Holds the overlays; a transaction carrying this key's meta merges new ones in. */
export const overlaysPlugin = new Plugin<EditorOverlays>({
  key: overlaysKey,
  state: {
    init: () => emptyOverlays,
    apply(tr, value) {
      const set = tr.getMeta(overlaysKey) as Partial<EditorOverlays> | undefined;
      return set ? { ...value, ...set } : value;
    },
  },
});

export function overlaysOf(state: EditorState): EditorOverlays {
  return overlaysKey.getState(state) ?? emptyOverlays;
}

const positions = new WeakMap<ProseNode, Map<string, number>>();

/** The position before each paragraph, by block id; worked out once per document. */
export function positionsById(doc: ProseNode): Map<string, number> {
  let map = positions.get(doc);
  if (map) return map;
  map = new Map();
  let pos = 0;
  for (let i = 0; i < doc.childCount; i++) {
    const node = doc.child(i);
    const id = node.attrs.id as string | null;
    if (id && !map.has(id)) map.set(id, pos);
    pos += node.nodeSize;
  }
  positions.set(doc, map);
  return map;
}

/** Decorations worked out again only when the document or the overlays changed. */
export function memoDecorations(compute: (state: EditorState, overlays: EditorOverlays) => DecorationSet) {
  let doc: ProseNode | null = null;
  let overlays: EditorOverlays | null = null;
  let set: DecorationSet | null = null;
  return (state: EditorState): DecorationSet => {
    const current = overlaysOf(state);
    if (set && doc === state.doc && overlays === current) return set;
    doc = state.doc;
    overlays = current;
    set = compute(state, current);
    return set;
  };
}

/** A text range of a block, clamped to its text; null when the block is gone. */
export function blockRange(doc: ProseNode, blockId: string | undefined, start: number, end: number): { from: number; to: number } | null {
  if (!blockId) return null;
  const pos = positionsById(doc).get(blockId);
  if (pos === undefined) return null;
  const size = doc.nodeAt(pos)!.content.size;
  const from = pos + 1 + Math.max(0, Math.min(start, size));
  const to = pos + 1 + Math.max(0, Math.min(Math.max(start, end), size));
  return { from, to };
}
