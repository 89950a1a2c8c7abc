import { Plugin, PluginKey } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { activeBlock } from './activeBlock';
import { blockRange, overlaysOf } from './overlays';

export const spellingKey = new PluginKey('spelling');

/** Spelling misses in the blocks' text, except the word that ends at the caret while it is typed. */
export const spellingPlugin = new Plugin({
  key: spellingKey,
  props: {
    decorations(state) {
      const overlays = overlaysOf(state);
      if (overlays.misses.length === 0) return null;
      const caret = state.selection.empty ? state.selection.head : -1;
      const { node } = activeBlock(state);
      const out: Decoration[] = [];
      for (const miss of overlays.misses) {
        const range = blockRange(state.doc, miss.blockId, miss.start, miss.end);
        if (!range || range.from === range.to) continue;
        if (range.to === caret && miss.blockId === node.attrs.id) continue;
        out.push(Decoration.inline(range.from, range.to, { class: 'spelling-miss', 'data-word': miss.word }));
      }
      return DecorationSet.create(state.doc, out);
    },
  },
});
