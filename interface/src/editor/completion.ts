import { Plugin, PluginKey, type EditorState } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { activeBlock } from './activeBlock';

/** The completion offered for the block holding the caret, asked of the core after each change. */
export interface Completion {
  index: number;
  text: string;
  offer: string | null;
}

export const completionKey = new PluginKey<Completion | null>('completion');

export const completionPlugin = new Plugin<Completion | null>({
  key: completionKey,
  state: {
    init: () => null,
    apply(tr, value) {
      const set = tr.getMeta(completionKey) as Completion | null | undefined;
      return set !== undefined ? set : value;
    },
  },
  props: {
    decorations(state) {
      const offer = completionFor(state);
      if (!offer) return null;
      const { node, pos } = activeBlock(state);
      const hint = document.createElement('span');
      hint.className = 'completion-hint';
      hint.textContent = `Enter: ${offer}`;
      hint.contentEditable = 'false';
      return DecorationSet.create(state.doc, [Decoration.widget(pos + 1 + node.content.size, hint, { side: 1, key: `completion:${offer}` })]);
    },
  },
});

/** The completion that still matches the block holding the caret, if any. */
export function completionFor(state: EditorState): string | null {
  const value = completionKey.getState(state);
  if (!value?.offer || !state.selection.empty) return null;
  const { node, index } = activeBlock(state);
  if (index !== value.index || node.textContent !== value.text) return null;
  return value.offer;
}

/** Whether the block holding the caret is one that completes itself. */
export function completes(type: string): boolean {
  return type === 'character' || type === 'scene_heading';
}
