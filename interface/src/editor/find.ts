import type { Node as ProseNode } from 'prosemirror-model';

export interface FindOptions {
  query: string;
  matchCase: boolean;
  wholeWords: boolean;
}

/** One match: its block, its offsets in the block's text, and its positions in the editor. */
export interface Match {
  blockIndex: number;
  start: number;
  end: number;
  from: number;
  to: number;
}

/** Find keeps at most this many matches for counting and drawing. */
export const maxMatches = 2000;

function escapeForPattern(text: string): string {
  return text.replace(/[\\^$.*+?()[\]{}|/-]/g, '\\$&');
}

/**
 * The literal matches of the query in every block's text, at most `limit`. With whole words a
 * match may not touch a letter, digit or underscore on either side.
 */
export function findMatches(doc: ProseNode, options: FindOptions, limit = maxMatches): { matches: Match[]; capped: boolean } {
  const matches: Match[] = [];
  if (options.query.length === 0) return { matches, capped: false };
  let source = escapeForPattern(options.query);
  if (options.wholeWords) source = `(?<![\\p{L}\\p{N}_])${source}(?![\\p{L}\\p{N}_])`;
  const pattern = new RegExp(source, options.matchCase ? 'gu' : 'giu');
  let pos = 0;
  for (let i = 0; i < doc.childCount; i++) {
    const node = doc.child(i);
    const text = node.textContent;
    pattern.lastIndex = 0;
    for (let found = pattern.exec(text); found; found = pattern.exec(text)) {
      if (found[0].length === 0) {
        pattern.lastIndex++;
        continue;
      }
      if (matches.length === limit) return { matches, capped: true };
      const start = found.index;
      const end = start + found[0].length;
      matches.push({ blockIndex: i, start, end, from: pos + 1 + start, to: pos + 1 + end });
    }
    pos += node.nodeSize;
  }
  return { matches, capped: false };
}

/** "No matches", "1 match", "{n} matches", or "2000+" at the limit. */
export function countText(count: number, capped: boolean): string {
  if (capped) return `${maxMatches}+`;
  if (count === 0) return 'No matches';
  return `${count} ${count === 1 ? 'match' : 'matches'}`;
}

/** "Replaced {n} {matches}.", or "Nothing to replace.". */
export function replacedText(count: number): string {
  if (count === 0) return 'Nothing to replace.';
  return `Replaced ${count} ${count === 1 ? 'match' : 'matches'}.`;
}

/**
 * Next: the first match starting at or after the selection's end that isn't the selection itself,
 * else the first; Previous: the last ending at or before the selection's start, else the last.
 */
export function stepMatch(matches: readonly Match[], from: number, to: number, back: boolean): Match | null {
  if (matches.length === 0) return null;
  const selected = (match: Match) => match.from === from && match.to === to;
  if (back) {
    for (let i = matches.length - 1; i >= 0; i--) if (matches[i].to <= from && !selected(matches[i])) return matches[i];
    return matches[matches.length - 1];
  }
  for (const match of matches) if (match.from >= to && !selected(match)) return match;
  return matches[0];
}
