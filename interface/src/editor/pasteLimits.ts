import { Fragment, Slice, type Node as ProseNode } from 'prosemirror-model';
import { Plugin, PluginKey, type EditorState } from 'prosemirror-state';
import { raiseNotice } from '../app/feedback/notices';

/** A block's text holds at most this many UTF-16 code units; a script at most this many blocks. */
export const maxBlockText = 100_000;
export const maxBlocks = 50_000;

export const pasteCutNotice =
  'The pasted text was cut to fit: a block holds at most 100,000 characters and a script at most 50,000 blocks.';

export const pasteLimitsKey = new PluginKey('pasteLimits');

function cutParagraph(node: ProseNode, room: number): ProseNode {
  return node.content.size > room ? node.copy(node.content.cut(0, room)) : node;
}

/** The slice cut to what the script can take where it is pasted; `cut` tells whether anything went. */
export function fitPasted(slice: Slice, state: EditorState): { slice: Slice; cut: boolean } {
  const { $from, $to } = state.selection;
  const room = maxBlocks - state.doc.childCount + ($to.index(0) - $from.index(0)) + 1;
  const nodes: ProseNode[] = [];
  let cut = false;
  slice.content.forEach((node, _offset, index) => {
    if (!node.isTextblock) return void nodes.push(node);
    if (index >= room) return void (cut = true);
    // The first and last pieces join the paragraphs around them.
    const around = index === 0 ? $from.parentOffset : 0;
    const after = index === slice.content.childCount - 1 ? $to.parent.content.size - $to.parentOffset : 0;
    const kept = cutParagraph(node, Math.max(0, maxBlockText - around - after));
    if (kept !== node) cut = true;
    nodes.push(kept);
  });
  return cut ? { slice: new Slice(Fragment.from(nodes), slice.openStart, slice.openEnd), cut } : { slice, cut };
}

/**
 * Pasted text beyond the script's limits is cut, with a notice, rather than making a change the
 * core would refuse as a whole.
 */
export const pasteLimitsPlugin = new Plugin({
  key: pasteLimitsKey,
  props: {
    transformPasted(slice, view) {
      const fitted = fitPasted(slice, view.state);
      if (fitted.cut) raiseNotice(pasteCutNotice);
      return fitted.slice;
    },
  },
});
