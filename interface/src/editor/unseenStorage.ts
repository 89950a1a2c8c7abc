import type { Node as ProseNode } from 'prosemirror-model';
import type { KeyValueStorage } from '../platform/storage';
import { blockRange } from './overlays';
import type { UnseenMark } from './unseenMarks';

/** An unseen mark as it is kept between sessions: offsets in the text of the block `id`. */
export interface UnseenEntry {
  id: string;
  start: number;
  end: number;
  by: string;
  at: number;
}

/** More than this many kept marks are left unread. */
export const maxUnseenEntries = 5000;

export function unseenKey(docId: string): string {
  return `quillane.unseen.${docId}`;
}

function isOffset(value: unknown): value is number {
  return typeof value === 'number' && Number.isInteger(value) && value >= 0;
}

function isEntry(value: unknown): value is UnseenEntry {
  if (typeof value !== 'object' || value === null) return false;
  const entry = value as Record<string, unknown>;
  return (
    typeof entry.id === 'string' && entry.id !== '' &&
    isOffset(entry.start) && isOffset(entry.end) && entry.start <= entry.end &&
    typeof entry.by === 'string' &&
    typeof entry.at === 'number' && Number.isFinite(entry.at)
  );
}

/** The kept marks in a stored text: entries of the wrong shape dropped, at most 5,000 kept. */
export function readUnseenEntries(text: string | null): UnseenEntry[] {
  if (text === null) return [];
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return [];
  }
  if (!Array.isArray(value)) return [];
  const out: UnseenEntry[] = [];
  for (const item of value) {
    if (out.length === maxUnseenEntries) break;
    if (isEntry(item)) out.push({ id: item.id, start: item.start, end: item.end, by: item.by, at: item.at });
  }
  return out;
}

/** The marks as entries of the blocks they lie in; marks in a paragraph without an id can't be kept. */
export function unseenEntries(doc: ProseNode, marks: readonly UnseenMark[]): UnseenEntry[] {
  const out: UnseenEntry[] = [];
  for (const mark of marks) {
    const $from = doc.resolve(mark.from);
    const id = $from.parent.attrs.id as string | null;
    if (!id || !$from.parent.isTextblock) continue;
    const start = $from.parentOffset;
    out.push({ id, start, end: Math.min(start + mark.to - mark.from, $from.parent.content.size), by: mark.by, at: mark.at });
  }
  return out;
}

/** Entries put back onto the blocks by id, clamped to each block's text; entries of blocks that are gone are dropped. */
export function marksFromEntries(doc: ProseNode, entries: readonly UnseenEntry[]): UnseenMark[] {
  const out: UnseenMark[] = [];
  for (const entry of entries) {
    const range = blockRange(doc, entry.id, entry.start, entry.end);
    if (range) out.push({ from: range.from, to: range.to, by: entry.by, at: entry.at });
  }
  return out;
}

/** Reads a document's kept marks; any storage failure reads as none. */
export function loadUnseenMarks(storage: KeyValueStorage, docId: string, doc: ProseNode): UnseenMark[] {
  try {
    return marksFromEntries(doc, readUnseenEntries(storage.getItem(unseenKey(docId))));
  } catch {
    return [];
  }
}

/** Keeps a document's marks; no marks remove the entry. Storage failures are ignored. */
export function saveUnseenMarks(storage: KeyValueStorage, docId: string, doc: ProseNode, marks: readonly UnseenMark[]): void {
  try {
    const entries = unseenEntries(doc, marks);
    if (entries.length === 0) storage.removeItem(unseenKey(docId));
    else storage.setItem(unseenKey(docId), JSON.stringify(entries));
  } catch {
    // Unseen marks are a convenience: a full or refused storage loses them, nothing else.
  }
}
