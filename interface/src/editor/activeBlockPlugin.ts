import { Plugin, PluginKey, type EditorState } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { activeBlock } from './activeBlock';
import { editsTextOnly } from './blockDecorations';
import { typeName } from './blockTypes';
import { overlaysOf, positionsById } from './overlays';

interface Marked {
  /** What the marks show: the caret's block, its placeholder and the block read aloud. */
  shown: string;
  set: DecorationSet | null;
}

export const activeBlockKey = new PluginKey<Marked>('activeBlock');

function shownOf(state: EditorState): string {
  const { node, index } = activeBlock(state);
  const placeholder = node.content.size === 0 ? (node.attrs.type as string) : '';
  return `${index}\u0000${placeholder}\u0000${overlaysOf(state).readingBlockId ?? ''}`;
}

function marks(state: EditorState): DecorationSet {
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
}

/**
 * Marks the block holding the caret ("block-active", with its type's name as placeholder when empty)
 * and the block read aloud. Building the set finds its blocks by a walk from the script's start, so a
 * keystroke that leaves the marks where they were maps the set instead.
 */
export const activeBlockPlugin = new Plugin<Marked>({
  key: activeBlockKey,
  state: {
    init: (_, state): Marked => ({ shown: shownOf(state), set: null }),
    apply(tr, value, _old, state): Marked {
      const shown = shownOf(state);
      if (shown !== value.shown || !value.set || !editsTextOnly(tr)) return { shown, set: null };
      return tr.docChanged ? { shown, set: value.set.map(tr.mapping, tr.doc) } : value;
    },
  },
  props: {
    decorations(state) {
      const value = activeBlockKey.getState(state)!;
      value.set ??= marks(state);
      return value.set;
    },
  },
});
