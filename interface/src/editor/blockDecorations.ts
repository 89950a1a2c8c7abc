import { Plugin, type EditorState, type PluginKey, type Transaction } from 'prosemirror-state';
import { AddMarkStep, RemoveMarkStep, ReplaceStep } from 'prosemirror-transform';
import type { DecorationSet } from 'prosemirror-view';
import { overlaysKey, overlaysOf, type EditorOverlays } from './overlays';

/** Whether a transaction only changed text and its styles inside blocks: no block came, went or changed its attributes. */
export function editsTextOnly(tr: Transaction): boolean {
  return tr.steps.every((step, i) => {
    if (step instanceof AddMarkStep || step instanceof RemoveMarkStep) return true;
    if (!(step instanceof ReplaceStep) || step.slice.openStart > 0 || step.slice.openEnd > 0) return false;
    const doc = tr.docs[i];
    const $from = doc.resolve(step.from);
    let inline = true;
    step.slice.content.forEach((node) => (inline &&= node.isInline));
    return inline && $from.parent.isTextblock && $from.sameParent(doc.resolve(step.to));
  });
}

interface Kept {
  set: DecorationSet | null;
}

/**
 * Decorations drawn on whole blocks from the overlays (page starts, revision bars, checker markers,
 * dual dialogue). A keystroke that only edits text inside a block maps the set it had, so its cost
 * stays that of the change rather than growing with the script; anything else works it out again,
 * once, when the page next asks.
 */
export function blockDecorationsPlugin(
  key: PluginKey<Kept>,
  compute: (state: EditorState, overlays: EditorOverlays) => DecorationSet,
): Plugin<Kept> {
  return new Plugin<Kept>({
    key,
    state: {
      init: (): Kept => ({ set: null }),
      apply(tr, value): Kept {
        if (!value.set || tr.getMeta(overlaysKey) !== undefined || !editsTextOnly(tr)) return { set: null };
        return tr.docChanged ? { set: value.set.map(tr.mapping, tr.doc) } : value;
      },
    },
    props: {
      decorations(state) {
        const value = key.getState(state)!;
        value.set ??= compute(state, overlaysOf(state));
        return value.set;
      },
    },
  });
}
