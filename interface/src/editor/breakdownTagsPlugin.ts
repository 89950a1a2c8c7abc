import { Plugin, PluginKey } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { blockRange, memoDecorations } from './overlays';

export const breakdownTagsKey = new PluginKey('breakdownTags');

/** Breakdown tags over their words, tinted with the category colour and titled with its label. */
export const breakdownTagsPlugin = new Plugin({
  key: breakdownTagsKey,
  props: {
    decorations: memoDecorations((state, overlays) => {
      const categories = new Map(overlays.categories.map((category) => [category.id, category]));
      const out: Decoration[] = [];
      for (const tag of overlays.tags) {
        if (!tag.range) continue;
        const range = blockRange(state.doc, tag.blockId, tag.range.start, tag.range.end);
        if (!range || range.from === range.to) continue;
        const category = categories.get(tag.category);
        out.push(
          Decoration.inline(range.from, range.to, {
            class: 'breakdown-tag',
            style: category ? `--tag-colour: ${category.color}` : '',
            title: category?.label ?? 'Tagged',
          }),
        );
      }
      return DecorationSet.create(state.doc, out);
    }),
  },
});
