import { Plugin, PluginKey } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { memoDecorations, positionsById } from './overlays';

export const pageStartsKey = new PluginKey('pageStarts');

/** The page-start marker on the first block of every page but the first. */
export const pageStartsPlugin = new Plugin({
  key: pageStartsKey,
  props: {
    decorations: memoDecorations((state, overlays) => {
      const at = positionsById(state.doc);
      const out: Decoration[] = [];
      for (const [blockId, label] of Object.entries(overlays.pageStarts)) {
        const pos = at.get(blockId);
        if (pos === undefined) continue;
        const shown = label.endsWith('.') ? label.slice(0, -1) : label;
        const node = state.doc.nodeAt(pos)!;
        out.push(
          Decoration.node(pos, pos + node.nodeSize, {
            class: 'page-start',
            'data-page': shown,
            title: `Page ${shown} starts here`,
          }),
        );
      }
      return DecorationSet.create(state.doc, out);
    }),
  },
});
