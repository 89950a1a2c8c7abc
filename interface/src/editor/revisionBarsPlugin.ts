import { PluginKey } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { blockDecorationsPlugin } from './blockDecorations';
import { revisionBar } from './overlays';

export const revisionBarsKey = new PluginKey('revisionBars');

/** A bar in the colour of the block's revision, for every revision other than white. */
export const revisionBarsPlugin = blockDecorationsPlugin(revisionBarsKey, (state, overlays) => {
  const out: Decoration[] = [];
  let pos = 0;
  state.doc.forEach((node) => {
    const revision = (node.attrs.meta as { revision?: string } | null)?.revision;
    if (revision && revision !== 'white') {
      const bar = revisionBar(overlays.revisionNames, revision);
      out.push(
        Decoration.node(pos, pos + node.nodeSize, {
          class: 'revised',
          'data-revision': revision,
          style: `--revision-colour: ${bar.colour}`,
          title: bar.title,
        }),
      );
    }
    pos += node.nodeSize;
  });
  return DecorationSet.create(state.doc, out);
}, ['revisionNames']);
