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

/** Whether the transaction brings new values of any of these overlays. */
function changesOverlays(tr: Transaction, before: EditorState, names: readonly (keyof EditorOverlays)[]): boolean {
  const set = tr.getMeta(overlaysKey) as Partial<EditorOverlays> | undefined;
  if (set === undefined) return false;
  const now = overlaysOf(before);
  return names.some((name) => Object.hasOwn(set, name) && set[name] !== now[name]);
}

/**
 * Decorations drawn on whole blocks from the overlays (page starts, revision bars, checker markers,
 * dual dialogue). A keystroke that only edits text inside a block maps the set it had, so its cost
 * stays that of the change rather than growing with the script; new values of the overlays it draws
 * (`uses`) go to `update` when given (which answers the set, or null to work it out again), and
 * anything else works it out again, once, when the page next asks.
 */
export function blockDecorationsPlugin(
  key: PluginKey<Kept>,
  compute: (state: EditorState, overlays: EditorOverlays) => DecorationSet,
  uses: readonly (keyof EditorOverlays)[],
  update?: (set: DecorationSet, state: EditorState, before: EditorOverlays, after: EditorOverlays) => DecorationSet | null,
): Plugin<Kept> {
  return new Plugin<Kept>({
    key,
    state: {
      init: (): Kept => ({ set: null }),
      apply(tr, value, before, after): Kept {
        // Never the same object as the state before's: the set is filled in when the page asks.
        if (!value.set || !editsTextOnly(tr)) return { set: null };
        const set = tr.docChanged ? value.set.map(tr.mapping, tr.doc) : value.set;
        if (changesOverlays(tr, before, uses)) return { set: update ? update(set, after, overlaysOf(before), overlaysOf(after)) : null };
        return set === value.set ? value : { set };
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
