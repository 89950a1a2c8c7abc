import type { BlockIssue } from './overlays';

const rank = { error: 0, warning: 1, suggestion: 2 } as const;

/** What a block's marker shows: the worst severity among its issues, and every message in the tooltip. */
export interface CheckerMark {
  severity: BlockIssue['severity'];
  title: string;
}

export function checkerMarks(issues: readonly BlockIssue[]): Map<string, CheckerMark> {
  const byBlock = new Map<string, BlockIssue[]>();
  for (const issue of issues) {
    if (!issue.blockId) continue;
    const list = byBlock.get(issue.blockId) ?? [];
    list.push(issue);
    byBlock.set(issue.blockId, list);
  }
  const marks = new Map<string, CheckerMark>();
  for (const [blockId, list] of byBlock) {
    const severity = list.reduce((a, b) => (rank[b.severity] < rank[a.severity] ? b : a)).severity;
    marks.set(blockId, { severity, title: list.map((issue) => issue.message).join('\n') });
  }
  return marks;
}
