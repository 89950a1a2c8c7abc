import type { ComparedLine, Comparison, ComparisonEntry } from '../../core/compareTypes';
import * as messages from './messages';

/** A line as the compare view draws it: the line itself, or a note standing for a run of same lines. */
export type ShownLine = { kind: 'line'; line: ComparedLine } | { kind: 'folded'; count: number };

export interface ShownSection {
  entry: ComparisonEntry;
  lines: ShownLine[];
}

/**
 * The sections the compare view draws. With only changes, unchanged scenes are left out and each run
 * of same lines inside a rewritten one is folded into one note.
 */
export function shownSections(comparison: Comparison, onlyChanges: boolean): ShownSection[] {
  const entries = onlyChanges ? comparison.entries.filter((entry) => entry.mark !== 'same') : comparison.entries;
  return entries.map((entry) => ({ entry, lines: onlyChanges && entry.mark === 'changed' ? folded(entry.lines) : entry.lines.map(shown) }));
}

function shown(line: ComparedLine): ShownLine {
  return { kind: 'line', line };
}

function folded(lines: ComparedLine[]): ShownLine[] {
  const out: ShownLine[] = [];
  for (const line of lines) {
    const last = out[out.length - 1];
    if (line.mark !== 'same') out.push(shown(line));
    else if (last?.kind === 'folded') last.count += 1;
    else out.push({ kind: 'folded', count: 1 });
  }
  return out;
}

/** The counts above the sections, each as the view writes it. */
export function countTexts(comparison: Comparison): string[] {
  return [
    messages.rewrittenCount(comparison.changed),
    messages.newCount(comparison.added),
    messages.cutCount(comparison.cut),
    messages.sameCount(comparison.same),
    messages.wordsInOut(comparison.wordsAdded, comparison.wordsCut),
  ];
}

/** Nothing was added, cut or rewritten anywhere, the text before the first scene included. */
export function wordsAreTheSame(comparison: Comparison): boolean {
  return comparison.added === 0 && comparison.cut === 0 && comparison.changed === 0 && comparison.entries.every((entry) => entry.mark === 'same');
}
