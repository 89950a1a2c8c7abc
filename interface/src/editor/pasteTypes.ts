import type { Node as ProseNode } from 'prosemirror-model';
import { Plugin, PluginKey, TextSelection } from 'prosemirror-state';
import { activeBlock } from './activeBlock';

export const pasteTypesKey = new PluginKey('pasteTypes');

/**
 * Paragraphs of this program pasted into an empty block keep their own types: the toolkit would
 * pour the first one into the block holding the caret, which keeps that block's type. Text from
 * elsewhere takes the type of the block it lands in.
 */
export const pasteTypesPlugin = new Plugin({
  key: pasteTypesKey,
  props: {
    handlePaste(view, event, slice) {
      if (!event.clipboardData?.getData('text/html').includes('data-type=')) return false;
      const { state } = view;
      const { node, pos } = activeBlock(state);
      if (!state.selection.empty || node.content.size > 0 || slice.openStart === 0) return false;
      const paragraphs: ProseNode[] = [];
      slice.content.forEach((child) => {
        if (child.type === node.type) paragraphs.push(child);
      });
      if (paragraphs.length === 0) return false;
      const tr = state.tr.replaceWith(pos, pos + node.nodeSize, paragraphs);
      const end = pos + paragraphs.reduce((size, paragraph) => size + paragraph.nodeSize, 0) - 1;
      tr.setSelection(TextSelection.create(tr.doc, end)).setMeta('paste', true).setMeta('uiEvent', 'paste');
      view.dispatch(tr.scrollIntoView());
      return true;
    },
  },
});
