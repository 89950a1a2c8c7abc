import type { Transaction } from 'prosemirror-state';

/**
 * The one edit that turns `before` into `after` keeping styles: the common prefix and, within what
 * remains, the common suffix stay as they are, and the changed middle takes the style of the old
 * character at the prefix's length (past the end, the one before it; none in an empty text).
 * Null when nothing changes.
 */
export interface StyleKeepingEdit {
  /** The old text's changed range. */
  start: number;
  end: number;
  /** What goes in its place. */
  text: string;
  /** The old character whose style the new text takes, or null for none. */
  styleFrom: number | null;
}

export function styleKeepingEdit(before: string, after: string): StyleKeepingEdit | null {
  if (before === after) return null;
  const limit = Math.min(before.length, after.length);
  let prefix = 0;
  while (prefix < limit && before.charCodeAt(prefix) === after.charCodeAt(prefix)) prefix++;
  let suffix = 0;
  while (
    suffix < limit - prefix &&
    before.charCodeAt(before.length - 1 - suffix) === after.charCodeAt(after.length - 1 - suffix)
  )
    suffix++;
  const styleFrom = prefix < before.length ? prefix : before.length > 0 ? prefix - 1 : null;
  return { start: prefix, end: before.length - suffix, text: after.slice(prefix, after.length - suffix), styleFrom };
}

/** Replaces the text of the paragraph at `blockPos` by `text`, keeping styles as above. */
export function replaceTextKeepingStyles(tr: Transaction, blockPos: number, text: string): void {
  const node = tr.doc.nodeAt(blockPos);
  if (!node) return;
  const edit = styleKeepingEdit(node.textContent, text);
  if (!edit) return;
  const start = blockPos + 1;
  if (edit.text.length === 0) {
    tr.delete(start + edit.start, start + edit.end);
    return;
  }
  const marks = edit.styleFrom === null ? [] : (tr.doc.nodeAt(start + edit.styleFrom)?.marks ?? []);
  tr.replaceWith(start + edit.start, start + edit.end, tr.doc.type.schema.text(edit.text, marks));
}

/** Replaces `from`…`to` (within one paragraph) by `text`, keeping the paragraph's styles as above. */
export function replaceRangeKeepingStyles(tr: Transaction, from: number, to: number, text: string): void {
  const $from = tr.doc.resolve(from);
  const node = $from.parent;
  const offset = $from.parentOffset;
  const old = node.textContent;
  replaceTextKeepingStyles(tr, $from.before(), old.slice(0, offset) + text + old.slice(offset + (to - from)));
}
