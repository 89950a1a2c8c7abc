import type { Node as ProseNode } from 'prosemirror-model';
import { Plugin, PluginKey, TextSelection, type EditorState, type Transaction } from 'prosemirror-state';
import { Decoration, DecorationSet, type EditorView } from 'prosemirror-view';
import { isNameType, knownWords } from '../aids/spelling/knownWords';
import type { SpellingCheck } from '../aids/spelling/misses';
import type { Speller } from '../aids/spelling/speller';
import { isExternal } from './external';
import { SpellingCache } from './spellingCache';

/** What the application hands the page for spelling; no speller means the page checks nothing. */
export interface SpellingInputs {
  speller: Speller | null;
  /** Normalised words the writer chose to leave alone. */
  ignored: ReadonlySet<string>;
  /** The script's own dictionary. */
  dictionary: readonly string[];
}

/** A miss drawn on the page, in document positions. */
export interface ShownMiss {
  from: number;
  to: number;
  word: string;
}

interface SpellingState {
  inputs: SpellingInputs;
  known: ReadonlySet<string>;
  /** The name paragraphs the known words were gathered from. */
  names: readonly ProseNode[];
  misses: DecorationSet;
  /** Where the writer's last change left the caret, until the caret moves on. */
  typingAt: number | null;
}

export const spellingKey = new PluginKey<SpellingState>('spelling');

const noInputs: SpellingInputs = { speller: null, ignored: new Set(), dictionary: [] };

function nameParagraphs(doc: ProseNode): ProseNode[] {
  const names: ProseNode[] = [];
  doc.forEach((node) => {
    if (isNameType(node.attrs.type as string)) names.push(node);
  });
  return names;
}

const gatherKnown = (names: readonly ProseNode[], dictionary: readonly string[]) =>
  knownWords(names.map((node) => ({ type: node.attrs.type as string, text: node.textContent })), dictionary);

const sameList = <T>(a: readonly T[], b: readonly T[]) => a.length === b.length && a.every((item, i) => item === b[i]);
const sameSet = (a: ReadonlySet<string>, b: ReadonlySet<string>) => a.size === b.size && [...a].every((word) => b.has(word));

function paragraphMisses(node: ProseNode, pos: number, cache: SpellingCache, check: SpellingCheck, out: Decoration[]): void {
  for (const miss of cache.misses(node.attrs.type as string, node.textContent, check)) {
    out.push(Decoration.inline(pos + 1 + miss.start, pos + 1 + miss.end, { class: 'spelling-miss' }));
  }
}

function allMisses(doc: ProseNode, cache: SpellingCache, check: SpellingCheck): DecorationSet {
  const out: Decoration[] = [];
  doc.forEach((node, pos) => paragraphMisses(node, pos, cache, check, out));
  return DecorationSet.create(doc, out);
}

/** Only the paragraphs a change replaced are checked again; the others keep their marks. */
function changedMisses(previous: DecorationSet, tr: Transaction, cache: SpellingCache, check: SpellingCheck): DecorationSet {
  const before = tr.before;
  const after = tr.doc;
  const count = after.childCount;
  let head = 0;
  while (head < count && head < before.childCount && after.child(head) === before.child(head)) head++;
  let tail = 0;
  while (
    tail < count - head &&
    tail < before.childCount - head &&
    after.child(count - 1 - tail) === before.child(before.childCount - 1 - tail)
  ) {
    tail++;
  }
  let set = previous.map(tr.mapping, after);
  if (head + tail === count) return set;
  let from = 0;
  for (let i = 0; i < head; i++) from += after.child(i).nodeSize;
  let to = from;
  const out: Decoration[] = [];
  for (let i = head; i < count - tail; i++) {
    paragraphMisses(after.child(i), to, cache, check, out);
    to += after.child(i).nodeSize;
  }
  set = set.remove(set.find(from, to));
  return set.add(after, out);
}

function nextTypingAt(value: SpellingState, tr: Transaction, state: EditorState): number | null {
  const { selection } = state;
  if (tr.docChanged && !isExternal(tr)) return selection.empty ? selection.head : null;
  if (tr.docChanged) return value.typingAt === null ? null : tr.mapping.map(value.typingAt);
  return selection.empty && selection.head === value.typingAt ? value.typingAt : null;
}

/** The misses shown: all but the word that ends at the caret while the writer is typing it. */
export function shownMisses(state: EditorState): DecorationSet {
  const value = spellingKey.getState(state);
  if (!value) return DecorationSet.empty;
  const { misses, typingAt } = value;
  if (typingAt === null) return misses;
  const typed = misses.find(typingAt, typingAt).filter((miss) => miss.to === typingAt);
  return typed.length > 0 ? misses.remove(typed) : misses;
}

/** The shown miss under a position, or holding the whole selection. */
export function missAt(state: EditorState, from: number, to = from): ShownMiss | null {
  const found = shownMisses(state)
    .find(from, to)
    .find((miss) => miss.from <= from && to <= miss.to);
  // The mark covers exactly the missed word.
  return found ? { from: found.from, to: found.to, word: state.doc.textBetween(found.from, found.to) } : null;
}

/**
 * Spelling misses in the blocks' text, checked against the speller, the script's known words and
 * the ignored words, cached per block type and text. A right click (or the context-menu key) on a
 * miss selects the word and hands it to `openMenu` with the point to open the menu at.
 */
export function spellingPlugin(openMenu: (miss: ShownMiss, at: { x: number; y: number }) => void) {
  const cache = new SpellingCache();
  return new Plugin<SpellingState>({
    key: spellingKey,
    state: {
      init(_config, state) {
        const names = nameParagraphs(state.doc);
        return { inputs: noInputs, known: gatherKnown(names, noInputs.dictionary), names, misses: DecorationSet.empty, typingAt: null };
      },
      apply(tr, value, _old, state) {
        const set = tr.getMeta(spellingKey) as Partial<SpellingInputs> | undefined;
        const inputs = set ? { ...value.inputs, ...set } : value.inputs;
        let { known, names } = value;
        // Without a speller nothing is checked, and the known words aren't followed either.
        const followed = value.inputs.speller !== null;
        const dictionaryChanged = inputs.dictionary !== value.inputs.dictionary && !sameList(inputs.dictionary, value.inputs.dictionary);
        if (inputs.speller && (!followed || tr.docChanged || dictionaryChanged)) {
          names = nameParagraphs(state.doc);
          if (!followed || dictionaryChanged || !sameList(names, value.names)) {
            const gathered = gatherKnown(names, inputs.dictionary);
            // Known words are compared by content, so typing that leaves them alone keeps the cache.
            if (!sameSet(gathered, known)) known = gathered;
          }
        }
        const typingAt = nextTypingAt(value, tr, state);
        const { speller, ignored } = inputs;
        let misses: DecorationSet;
        if (!speller) misses = DecorationSet.empty;
        else if (speller !== value.inputs.speller || ignored !== value.inputs.ignored || known !== value.known) {
          misses = allMisses(state.doc, cache, { speller, known, ignored });
        } else if (tr.docChanged) misses = changedMisses(value.misses, tr, cache, { speller, known, ignored });
        else misses = value.misses;
        return { inputs, known, names, misses, typingAt };
      },
    },
    props: {
      decorations: shownMisses,
      // While the program has no speller on the page, the web view's own checking works instead.
      attributes: (state) => ({ spellcheck: spellingKey.getState(state)?.inputs.speller ? 'false' : 'true' }),
      handleDOMEvents: {
        contextmenu(view: EditorView, event: MouseEvent) {
          const target = (event.target as Element | null)?.closest?.('.spelling-miss');
          const { selection } = view.state;
          let miss: ShownMiss | null = null;
          if (target && view.dom.contains(target)) miss = missAt(view.state, view.posAtDOM(target, 0));
          // From the keyboard (the context-menu key, Shift-F10) the menu is for the selected word.
          else if (!target) miss = missAt(view.state, selection.from, selection.to);
          if (!miss) return false;
          event.preventDefault();
          view.dispatch(view.state.tr.setSelection(TextSelection.create(view.state.doc, miss.from, miss.to)));
          let at = { x: event.clientX, y: event.clientY };
          if (!target) {
            const coords = view.coordsAtPos(miss.from);
            at = { x: coords.left, y: coords.bottom };
          }
          openMenu(miss, at);
          return true;
        },
      },
    },
  });
}
