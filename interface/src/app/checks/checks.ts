import type { CheckIssue, Severity } from '../../core/core';
import type { WorkspaceStore } from '../workspaceStore';

export type CheckFilter = 'all' | Severity;

export const checkFilters: { id: CheckFilter; label: string }[] = [
  { id: 'all', label: 'All' },
  { id: 'error', label: 'Errors' },
  { id: 'warning', label: 'Warnings' },
  { id: 'suggestion', label: 'Suggestions' },
];

export interface Checks {
  issues: CheckIssue[];
  /** How many issues fix all would take. */
  fixAllCount: number;
}

/**
 * The checker's answer for the settled document: while the writer types it stays what it was, and it
 * is asked again once the typing pauses, so a keystroke never waits for a check.
 */
export function settledChecks(store: WorkspaceStore): Checks {
  const { issues, fixAllCount } = store.settledQuery('document', 'checker.check', {});
  return { issues, fixAllCount };
}

export function countBySeverity(issues: CheckIssue[]): Record<CheckFilter, number> {
  const counts = { all: issues.length, error: 0, warning: 0, suggestion: 0 };
  for (const issue of issues) counts[issue.severity]++;
  return counts;
}

export function filterIssues(issues: CheckIssue[], filter: CheckFilter): CheckIssue[] {
  return filter === 'all' ? issues : issues.filter((issue) => issue.severity === filter);
}

/** The block's text as the panel quotes it: its first 60 characters, or "(empty)". */
export function blockSnippet(text: string): string {
  return text.length === 0 ? '(empty)' : [...text].slice(0, 60).join('');
}

const problems = (count: number, one: string, many: string) => (count === 1 ? one : many);

/** The toast after fix all. */
export function fixedToast(count: number): string {
  return `Fixed ${count} formatting ${problems(count, 'problem', 'problems')}.`;
}
