import { PluginKey } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { blockDecorationsPlugin } from './blockDecorations';

export const pageStartsKey = new PluginKey('pageStarts');

/**
 * The page-start marker at the head of the first block of every page but the first. A marker inside
 * the block rather than a class on it: the page looks up each paragraph's decorations on every
 * redraw, and one on a whole paragraph is found by a walk over all of them, a cost growing with
 * pages times paragraphs.
 */
export const pageStartsPlugin = blockDecorationsPlugin(pageStartsKey, (state, overlays) => {
  const out: Decoration[] = [];
  const marked = new Set<string>();
  state.doc.forEach((node, pos) => {
    const blockId = node.attrs.id as string | null;
    if (!blockId || marked.has(blockId) || !Object.hasOwn(overlays.pageStarts, blockId)) return;
    marked.add(blockId);
    const label = overlays.pageStarts[blockId];
    const shown = label.endsWith('.') ? label.slice(0, -1) : label;
    const marker = document.createElement('span');
    marker.className = 'page-start';
    marker.dataset.page = shown;
    marker.title = `Page ${shown} starts here`;
    marker.contentEditable = 'false';
    out.push(Decoration.widget(pos + 1, marker, { side: -1, key: `page:${shown}`, ignoreSelection: true }));
  });
  return DecorationSet.create(state.doc, out);
});
