import { Plugin, PluginKey, type EditorState, type Transaction } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { blockRange, overlaysOf } from './overlays';

export const breakdownTagsKey = new PluginKey<DecorationSet>('breakdownTags');

function tagDecorations(state: EditorState): DecorationSet {
  const out: Decoration[] = [];
  for (const [blockId, marks] of Object.entries(overlaysOf(state).tagMarks)) {
    for (const mark of marks) {
      const range = blockRange(state.doc, blockId, mark.start, mark.end);
      if (!range || range.from === range.to) continue;
      out.push(Decoration.inline(range.from, range.to, { class: 'breakdown-tag', style: `--tag-colour: ${mark.color}`, title: mark.label }));
    }
  }
  return DecorationSet.create(state.doc, out);
}

// Words edited under a mark lose it at once; the core says where the tag's words are once typing pauses.
function unmarkEdited(set: DecorationSet, tr: Transaction): DecorationSet {
  const edited: Decoration[] = [];
  tr.mapping.maps.forEach((map, i) => {
    const rest = tr.mapping.slice(i + 1);
    map.forEach((_oldStart, _oldEnd, newStart, newEnd) => {
      const from = rest.map(newStart, -1);
      const to = rest.map(newEnd, 1);
      for (const mark of set.find(from, to)) {
        if (from === to ? mark.from < from && mark.to > from : mark.from < to && mark.to > from) edited.push(mark);
      }
    });
  });
  return edited.length > 0 ? set.remove(edited) : set;
}

/**
 * Breakdown tags over their words, tinted with the category colour and titled with its label. The
 * marks come from the core once typing pauses; in between, the set follows the text through each
 * transaction's mapping, so a keystroke costs the size of its change, not of the script.
 */
export const breakdownTagsPlugin = new Plugin<DecorationSet>({
  key: breakdownTagsKey,
  state: {
    init: (_, state) => tagDecorations(state),
    apply(tr, set, before, after) {
      if (overlaysOf(after).tagMarks !== overlaysOf(before).tagMarks) return tagDecorations(after);
      return tr.docChanged ? unmarkEdited(set.map(tr.mapping, tr.doc), tr) : set;
    },
  },
  props: {
    decorations: (state) => breakdownTagsKey.getState(state),
  },
});
