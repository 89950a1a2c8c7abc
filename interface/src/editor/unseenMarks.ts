import type { Node as ProseNode } from 'prosemirror-model';
import type { Transaction } from 'prosemirror-state';

/**
 * A co-writer's change this writer hasn't looked at, over positions of one paragraph's text;
 * `from === to` where the co-writer deleted text.
 */
export interface UnseenMark {
  from: number;
  to: number;
  by: string;
  at: number;
}

interface Span {
  from: number;
  to: number;
}

/** The parts of `from`…`to` that lie in paragraphs' text, one span a paragraph; empty parts left out. */
function textSpans(doc: ProseNode, from: number, to: number): Span[] {
  const out: Span[] = [];
  doc.nodesBetween(from, to, (node, pos) => {
    if (!node.isTextblock) return true;
    const start = Math.max(from, pos + 1);
    const end = Math.min(to, pos + 1 + node.content.size);
    if (start < end) out.push({ from: start, to: end });
    return false;
  });
  return out;
}

/** What each step of `tr` put in, as ranges of the final document, and the points where it only took text out. */
function changedRanges(tr: Transaction): { inserted: Span[]; deleted: number[] } {
  const inserted: Span[] = [];
  const deleted: number[] = [];
  tr.mapping.maps.forEach((map, index) => {
    const later = tr.mapping.slice(index + 1);
    map.forEach((oldStart, oldEnd, newStart, newEnd) => {
      if (newEnd > newStart) {
        const from = later.map(newStart, 1);
        const to = later.map(newEnd, -1);
        if (from < to) inserted.push({ from, to });
      } else if (oldEnd > oldStart) {
        const result = later.mapResult(newStart, -1);
        if (!result.deletedAcross) deleted.push(result.pos);
      }
    });
  });
  return { inserted, deleted };
}

/** The marks carried through a change: they follow their text, and a mark whose text went is dropped. */
export function mapMarks(marks: readonly UnseenMark[], tr: Transaction): readonly UnseenMark[] {
  if (!tr.docChanged || marks.length === 0) return marks;
  let moved = false;
  const out: UnseenMark[] = [];
  for (const mark of marks) {
    let from: number;
    let to: number;
    if (mark.from === mark.to) {
      const result = tr.mapping.mapResult(mark.from, -1);
      if (result.deletedAcross) {
        moved = true;
        continue;
      }
      from = to = result.pos;
    } else {
      from = tr.mapping.map(mark.from, 1);
      to = tr.mapping.map(mark.to, -1);
      if (from >= to) {
        moved = true;
        continue;
      }
    }
    if (from === mark.from && to === mark.to) {
      out.push(mark);
      continue;
    }
    moved = true;
    // A paragraph split inside the mark leaves a part in each paragraph.
    if (from !== to && tr.doc.resolve(from).parent !== tr.doc.resolve(to).parent) {
      for (const span of textSpans(tr.doc, from, to)) out.push({ ...mark, ...span });
    } else out.push({ ...mark, from, to });
  }
  return moved ? out : marks;
}

/**
 * The marks after the writer's own change: mapped, then with the text the change inserted or
 * replaced cut out of them; a mark reaching beyond keeps its outside parts, and a deletion mark
 * where the writer typed is gone.
 */
export function cutMarks(marks: readonly UnseenMark[], tr: Transaction): readonly UnseenMark[] {
  const mapped = mapMarks(marks, tr);
  if (mapped.length === 0) return mapped;
  const typed = changedRanges(tr).inserted.flatMap((range) => textSpans(tr.doc, range.from, range.to));
  if (typed.length === 0) return mapped;
  let cut = false;
  const out: UnseenMark[] = [];
  for (const mark of mapped) {
    let pieces: UnseenMark[] = [mark];
    for (const range of typed) {
      if (mark.from === mark.to) {
        if (range.from <= mark.from && mark.from <= range.to) pieces = [];
        continue;
      }
      pieces = pieces.flatMap((piece) => {
        if (range.to <= piece.from || range.from >= piece.to) return [piece];
        const parts: UnseenMark[] = [];
        if (piece.from < range.from) parts.push({ ...piece, to: range.from });
        if (range.to < piece.to) parts.push({ ...piece, from: range.to });
        return parts;
      });
    }
    if (pieces.length !== 1 || pieces[0] !== mark) cut = true;
    out.push(...pieces);
  }
  return cut ? out : mapped;
}

/** Where a deletion mark goes: the point itself inside a paragraph, else the end of the paragraph before it. */
function pointInText(doc: ProseNode, pos: number): number {
  const $pos = doc.resolve(pos);
  if ($pos.parent.isTextblock) return pos;
  return pos > 0 ? pos - 1 : 1;
}

/**
 * The marks a co-writer's change leaves: the text it inserted or replaced, the whole text of each
 * paragraph whose type it changed, and a point where it only deleted.
 */
export function cowriterMarks(tr: Transaction, by: string, at: number): UnseenMark[] {
  const { inserted, deleted } = changedRanges(tr);
  const spans = inserted.flatMap((range) => textSpans(tr.doc, range.from, range.to));
  const typesBefore = new Map<string, string>();
  tr.before.forEach((node) => {
    if (node.attrs.id) typesBefore.set(node.attrs.id as string, node.attrs.type as string);
  });
  tr.doc.forEach((node, pos) => {
    const before = node.attrs.id ? typesBefore.get(node.attrs.id as string) : undefined;
    if (before !== undefined && before !== node.attrs.type && node.content.size > 0) {
      spans.push({ from: pos + 1, to: pos + 1 + node.content.size });
    }
  });
  const points = deleted.map((pos) => pointInText(tr.doc, pos));
  return [...spans.map((span) => ({ ...span, by, at })), ...points.map((pos) => ({ from: pos, to: pos, by, at }))];
}

/** A mark over the text of one paragraph, counted in characters of the whole script. */
export interface PlaceSpan {
  start: number;
  end: number;
  by: string;
}

/** A place of the unseen bar: marks of one author close together, by index into the marks given. */
export interface UnseenPlace {
  start: number;
  end: number;
  by: string;
  members: number[];
}

/** Marks further apart than this, in characters, are separate places. */
const placeGap = 2;

/** The places of the unseen bar, in script order: marks of one author that touch or lie within 2 characters of each other are one. */
export function unseenPlaces(spans: readonly PlaceSpan[]): UnseenPlace[] {
  const order = spans.map((_, index) => index).sort((a, b) => spans[a].start - spans[b].start || spans[a].end - spans[b].end);
  const open = new Map<string, UnseenPlace>();
  const places: UnseenPlace[] = [];
  for (const index of order) {
    const span = spans[index];
    const place = open.get(span.by);
    if (place && span.start - place.end <= placeGap) {
      place.end = Math.max(place.end, span.end);
      place.members.push(index);
      continue;
    }
    const next = { start: span.start, end: span.end, by: span.by, members: [index] };
    open.set(span.by, next);
    places.push(next);
  }
  return places;
}

/** Where `pos` lies in the script's text counted in characters: paragraph boundaries take no room. */
export function textOffset(doc: ProseNode, pos: number): number {
  return pos - 2 * doc.resolve(pos).index(0) - 1;
}

/** The unseen bar's text, or null when there is nothing unseen. */
export function unseenBarText(marks: readonly { by: string }[], placeCount: number): string | null {
  if (marks.length === 0) return null;
  const authors = new Set(marks.map((mark) => mark.by));
  const who = authors.size === 1 ? marks[0].by : `${authors.size} co-writers`;
  return `${who} changed ${placeCount} ${placeCount === 1 ? 'place' : 'places'}`;
}
