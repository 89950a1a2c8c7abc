import type { Node as ProseNode } from 'prosemirror-model';
import { PluginKey } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { blockDecorationsPlugin } from './blockDecorations';

export const pageStartsKey = new PluginKey('pageStarts');

function marker(pos: number, blockId: string, label: string): Decoration {
  const shown = label.endsWith('.') ? label.slice(0, -1) : label;
  const draw = () => {
    const span = document.createElement('span');
    span.className = 'page-start';
    span.dataset.page = shown;
    span.title = `Page ${shown} starts here`;
    span.contentEditable = 'false';
    return span;
  };
  return Decoration.widget(pos + 1, draw, { side: -1, key: `page:${shown}`, ignoreSelection: true, blockId, label });
}

/** The block and page label a marker was drawn for: the same object for as long as the marker is kept. */
export function markerDetails(decoration: Decoration): { blockId: string; label: string } {
  return decoration.spec as { blockId: string; label: string };
}

// The markers of the blocks from `from` on; a block id seen twice (a pasted copy) is marked once.
function markersFrom(doc: ProseNode, from: number, pageStarts: Record<string, string>, marked: Set<string>): Decoration[] {
  const out: Decoration[] = [];
  let pos = 0;
  for (let i = 0; i < doc.childCount; i++) {
    const node = doc.child(i);
    const blockId = node.attrs.id as string | null;
    if (pos >= from && blockId && !marked.has(blockId) && Object.hasOwn(pageStarts, blockId)) {
      marked.add(blockId);
      out.push(marker(pos, blockId, pageStarts[blockId]));
    }
    pos += node.nodeSize;
  }
  return out;
}

/**
 * The page-start marker at the head of the first block of every page but the first. A marker inside
 * the block rather than a class on it: the page looks up each paragraph's decorations on every
 * redraw, and one on a whole paragraph is found by a walk over all of them, a cost growing with
 * pages times paragraphs. New page starts keep the markers of the pages before the first that
 * moved: typing moves only the pages from the one it is on.
 */
export const pageStartsPlugin = blockDecorationsPlugin(
  pageStartsKey,
  (state, overlays) => DecorationSet.create(state.doc, markersFrom(state.doc, 0, overlays.pageStarts, new Set())),
  ['pageStarts'],
  (set, state, _before, after) => {
    const shown = set.find().sort((a, b) => a.from - b.from);
    // The first marker whose block no longer starts the page it did; those before it stay.
    let kept = 0;
    const marked = new Set<string>();
    while (kept < shown.length) {
      const marker = markerDetails(shown[kept]);
      if (after.pageStarts[marker.blockId] !== marker.label || marked.has(marker.blockId)) break;
      marked.add(marker.blockId);
      kept++;
    }
    // A new page start may fall between the last kept marker and the next one: look from the block after it.
    const from = kept > 0 ? shown[kept - 1].from : 0;
    const stale = shown.slice(kept);
    return set.remove(stale).add(state.doc, markersFrom(state.doc, from, after.pageStarts, marked));
  },
);
