import { Plugin, PluginKey } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { blockRange, memoDecorations } from './overlays';

export const cowriterCaretsKey = new PluginKey('cowriterCarets');

/** Each co-writer's selection tinted in their colour, and their caret with a name label. */
export const cowriterCaretsPlugin = new Plugin({
  key: cowriterCaretsKey,
  props: {
    decorations: memoDecorations((state, overlays) => {
      const out: Decoration[] = [];
      for (const caret of overlays.carets) {
        const range = blockRange(state.doc, caret.blockId, caret.offset, caret.end ?? caret.offset);
        if (!range) continue;
        if (range.to > range.from) {
          out.push(Decoration.inline(range.from, range.to, { class: 'cowriter-selection', style: `--cowriter-colour: ${caret.color}` }));
        }
        const mark = document.createElement('span');
        mark.className = 'cowriter-caret';
        mark.style.setProperty('--cowriter-colour', caret.color);
        mark.contentEditable = 'false';
        const label = document.createElement('span');
        label.className = 'cowriter-name';
        label.textContent = caret.name;
        mark.append(label);
        out.push(Decoration.widget(range.from, mark, { side: 1, key: `caret:${caret.name}:${caret.color}`, ignoreSelection: true }));
      }
      return DecorationSet.create(state.doc, out);
    }),
  },
});
