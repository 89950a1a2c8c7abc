import type { Node as ProseNode } from 'prosemirror-model';
import { Plugin, PluginKey, TextSelection, type EditorState, type Transaction } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { isExternal } from './external';
import { cowriterMarks, cutMarks, mapMarks, textOffset, unseenPlaces, type PlaceSpan, type UnseenMark } from './unseenMarks';

/** What a transaction tells the unseen marks: it shows a co-writer's change, or it sets the marks outright. */
export type UnseenMeta = { cowriter: { by: string; at: number } } | { set: readonly UnseenMark[] };

export const unseenMarksKey = new PluginKey<readonly UnseenMark[]>('unseenMarks');

const none: readonly UnseenMark[] = [];

export function unseenMarksOf(state: EditorState): readonly UnseenMark[] {
  return unseenMarksKey.getState(state) ?? none;
}

/** Marks `tr` as showing a co-writer's change: what it inserts, replaces or deletes becomes unseen. */
export function markCowriterChange(tr: Transaction, by: string, at: number): Transaction {
  return tr.setMeta(unseenMarksKey, { cowriter: { by, at } } satisfies UnseenMeta);
}

export function setUnseenMarks(tr: Transaction, marks: readonly UnseenMark[]): Transaction {
  return tr.setMeta(unseenMarksKey, { set: marks } satisfies UnseenMeta);
}

function when(at: number): string {
  return new Date(at).toLocaleString(undefined, { hour: '2-digit', minute: '2-digit', month: 'short', day: 'numeric' });
}

function decorate(doc: ProseNode, marks: readonly UnseenMark[]): DecorationSet {
  const out: Decoration[] = [];
  for (const mark of marks) {
    if (mark.from === mark.to) {
      const spot = document.createElement('span');
      spot.className = 'unseen-deletion';
      spot.title = `${mark.by} · ${when(mark.at)} · deleted text here`;
      spot.contentEditable = 'false';
      out.push(Decoration.widget(mark.from, spot, { side: 1, key: `unseen:${mark.from}:${mark.by}:${mark.at}` }));
    } else {
      out.push(Decoration.inline(mark.from, mark.to, { class: 'unseen-change', title: `${mark.by} · ${when(mark.at)}` }));
    }
  }
  return DecorationSet.create(doc, out);
}

const drawn = new WeakMap<readonly UnseenMark[], { doc: ProseNode; set: DecorationSet }>();

/**
 * Co-writers' changes this writer hasn't looked at. A co-writer's change adds marks; the writer's
 * own typing cuts them away where it writes; anything else from outside (undo, a checker fix)
 * only carries them along.
 */
export const unseenMarksPlugin = new Plugin<readonly UnseenMark[]>({
  key: unseenMarksKey,
  state: {
    init: () => none,
    apply(tr, marks) {
      const meta = tr.getMeta(unseenMarksKey) as UnseenMeta | undefined;
      if (meta && 'set' in meta) return meta.set;
      if (!tr.docChanged) return marks;
      if (meta && 'cowriter' in meta) {
        const added = cowriterMarks(tr, meta.cowriter.by, meta.cowriter.at);
        const carried = mapMarks(marks, tr);
        return added.length > 0 ? [...carried, ...added] : carried;
      }
      return isExternal(tr) ? mapMarks(marks, tr) : cutMarks(marks, tr);
    },
  },
  props: {
    decorations(state) {
      const marks = unseenMarksOf(state);
      const known = drawn.get(marks);
      if (known && known.doc === state.doc) return known.set;
      const set = decorate(state.doc, marks);
      drawn.set(marks, { doc: state.doc, set });
      return set;
    },
  },
});

/** The marks as places of the bar, counted over the script's text. */
function placeSpans(doc: ProseNode, marks: readonly UnseenMark[]): PlaceSpan[] {
  const spans = new Array<PlaceSpan>(marks.length);
  const order = marks.map((_, index) => index).sort((a, b) => marks[a].from - marks[b].from);
  // One walk down the paragraphs: resolving each mark alone costs a scan of the script apiece.
  let child = 0;
  let end = doc.childCount > 0 ? doc.child(0).nodeSize : 0;
  for (const index of order) {
    const mark = marks[index];
    while (mark.from >= end && child < doc.childCount - 1) end += doc.child(++child).nodeSize;
    const shift = 2 * child + 1;
    spans[index] = { start: mark.from - shift, end: mark.to - shift, by: mark.by };
  }
  return spans;
}

export interface ShownPlace {
  from: number;
  to: number;
  /** Where it lies in the script's text, to compare with the selection. */
  start: number;
  end: number;
  members: number[];
}

const placesMemo = new WeakMap<readonly UnseenMark[], { doc: ProseNode; places: ShownPlace[] }>();

/** The places of the unseen bar, in script order. */
export function placesOf(state: EditorState): ShownPlace[] {
  const marks = unseenMarksOf(state);
  const known = placesMemo.get(marks);
  if (known && known.doc === state.doc) return known.places;
  const places = unseenPlaces(placeSpans(state.doc, marks)).map((place) => ({
    from: Math.min(...place.members.map((index) => marks[index].from)),
    to: Math.max(...place.members.map((index) => marks[index].to)),
    start: place.start,
    end: place.end,
    members: place.members,
  }));
  placesMemo.set(marks, { doc: state.doc, places });
  return places;
}

function nextPlace(state: EditorState, places: ShownPlace[]): ShownPlace | undefined {
  const caret = textOffset(state.doc, state.selection.from);
  return places.find((place) => place.start > caret) ?? places[0];
}

/** "Next": selects the next place that starts after the caret, wrapping to the first. */
export function selectNextPlace(state: EditorState): Transaction | null {
  const place = nextPlace(state, placesOf(state));
  if (!place) return null;
  return state.tr.setSelection(TextSelection.create(state.doc, place.from, place.to)).scrollIntoView();
}

/** "Seen": clears the place under the selection, else the next one, else the first. */
export function clearSeenPlace(state: EditorState): Transaction | null {
  const places = placesOf(state);
  const from = textOffset(state.doc, state.selection.from);
  const to = textOffset(state.doc, state.selection.to);
  const place = places.find((candidate) => candidate.start <= to && candidate.end >= from) ?? nextPlace(state, places);
  if (!place) return null;
  const gone = new Set(place.members);
  return setUnseenMarks(state.tr, unseenMarksOf(state).filter((_, index) => !gone.has(index)));
}
