import { Plugin, PluginKey } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { blockRange, memoDecorations } from './overlays';

export const unseenMarksKey = new PluginKey('unseenMarks');

function when(at: number): string {
  return new Date(at).toLocaleString(undefined, { hour: '2-digit', minute: '2-digit', month: 'short', day: 'numeric' });
}

/** Co-writers' changes this writer hasn't looked at; a deletion shows as a mark where the text went. */
export const unseenMarksPlugin = new Plugin({
  key: unseenMarksKey,
  props: {
    decorations: memoDecorations((state, overlays) => {
      const out: Decoration[] = [];
      for (const mark of overlays.unseen) {
        const range = blockRange(state.doc, mark.id, mark.start, mark.end);
        if (!range) continue;
        if (range.from === range.to) {
          const spot = document.createElement('span');
          spot.className = 'unseen-deletion';
          spot.title = `${mark.by} · ${when(mark.at)} · deleted text here`;
          spot.contentEditable = 'false';
          out.push(Decoration.widget(range.from, spot, { side: 1, key: `unseen:${mark.id}:${mark.start}:${mark.at}` }));
        } else {
          out.push(Decoration.inline(range.from, range.to, { class: 'unseen-change', title: `${mark.by} · ${when(mark.at)}` }));
        }
      }
      return DecorationSet.create(state.doc, out);
    }),
  },
});
