import { Plugin, PluginKey } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { activeBlock } from './activeBlock';
import { typeName } from './blockTypes';
import { overlaysOf, positionsById } from './overlays';

export const activeBlockKey = new PluginKey('activeBlock');

/** Marks the block holding the caret ("block-active", with its type's name as placeholder when empty) and the block read aloud. */
export const activeBlockPlugin = new Plugin({
  key: activeBlockKey,
  props: {
    decorations(state) {
      const { node, pos } = activeBlock(state);
      const attrs: Record<string, string> = { class: 'block-active' };
      if (node.content.size === 0) {
        attrs.class += ' is-empty';
        attrs['data-placeholder'] = typeName(node.attrs.type as string);
      }
      const decorations = [Decoration.node(pos, pos + node.nodeSize, attrs)];
      const reading = overlaysOf(state).readingBlockId;
      const readingPos = reading ? positionsById(state.doc).get(reading) : undefined;
      if (readingPos !== undefined) {
        decorations.push(Decoration.node(readingPos, readingPos + state.doc.nodeAt(readingPos)!.nodeSize, { class: 'block-reading' }));
      }
      return DecorationSet.create(state.doc, decorations);
    },
  },
});
