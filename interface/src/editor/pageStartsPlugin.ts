import { PluginKey } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { blockDecorationsPlugin } from './blockDecorations';

export const pageStartsKey = new PluginKey('pageStarts');

/** The page-start marker on the first block of every page but the first. */
export const pageStartsPlugin = blockDecorationsPlugin(pageStartsKey, (state, overlays) => {
  const out: Decoration[] = [];
  const marked = new Set<string>();
  state.doc.forEach((node, pos) => {
    const blockId = node.attrs.id as string | null;
    if (!blockId || marked.has(blockId) || !Object.hasOwn(overlays.pageStarts, blockId)) return;
    marked.add(blockId);
    const label = overlays.pageStarts[blockId];
    const shown = label.endsWith('.') ? label.slice(0, -1) : label;
    out.push(
      Decoration.node(pos, pos + node.nodeSize, {
        class: 'page-start',
        'data-page': shown,
        title: `Page ${shown} starts here`,
      }),
    );
  });
  return DecorationSet.create(state.doc, out);
});
