import { useMemo, useState } from 'react';
import { CoreError, type CheckIssue } from '../../core/core';
import { raiseNotice } from '../feedback/notices';
import { currentDocument } from '../shell/scriptFacts';
import { useSettledVersion, useWorkspace } from '../workspaceStore';
import { blockSnippet, checkFilters, countBySeverity, filterIssues, settledChecks, type CheckFilter } from './checks';
import './checks.css';

/** The format check beside the page: the issues by severity, each with its fixes. */
export function CheckPanel({ onShowBlock }: { onShowBlock(blockId: string): void }) {
  const store = useWorkspace();
  const version = useSettledVersion('document');
  const [filter, setFilter] = useState<CheckFilter>('all');
  const { issues } = settledChecks(store);
  const texts = useMemo(
    () => new Map(currentDocument(store).blocks.map((block) => [block.id, block.text])),
    [store, version],
  );
  const counts = countBySeverity(issues);
  const shown = filterIssues(issues, filter);

  const applyFix = (issue: CheckIssue, label: string) => {
    try {
      store.run('checker.applyFix', { ruleId: issue.ruleId, blockId: issue.blockId, label });
    } catch (error) {
      if (!(error instanceof CoreError)) throw error;
      raiseNotice(error.message);
    }
  };

  return (
    <aside className="check-panel" aria-label="Format check" data-testid="check-panel">
      <h2 className="check-panel__heading">Format check</h2>
      <div className="check-panel__filters" role="tablist">
        {checkFilters.map(({ id, label }) => (
          <button
            key={id}
            type="button"
            role="tab"
            aria-selected={filter === id}
            className="check-panel__filter"
            onClick={() => setFilter(id)}
          >
            {label} {counts[id]}
          </button>
        ))}
      </div>
      {shown.length === 0 ? (
        <p className="check-panel__clean">Nothing to fix. Clean pages.</p>
      ) : (
        <ul className="check-panel__list">
          {shown.map((issue, index) => {
            const text = issue.blockId ? texts.get(issue.blockId) : undefined;
            return (
              <li key={`${issue.ruleId}:${issue.blockId ?? ''}:${index}`} className={`check-issue check-issue--${issue.severity}`} data-testid="check-issue">
                <button
                  type="button"
                  className="check-issue__where"
                  disabled={!issue.blockId || text === undefined}
                  onClick={() => issue.blockId && onShowBlock(issue.blockId)}
                >
                  <span className="check-issue__message">{issue.message}</span>
                  {text !== undefined && <span className="check-issue__text">{blockSnippet(text)}</span>}
                </button>
                {issue.fixes.length > 0 && (
                  <div className="check-issue__fixes">
                    {issue.fixes.map((fix) => (
                      <button key={fix.label} type="button" className="check-issue__fix" onClick={() => applyFix(issue, fix.label)}>
                        {fix.label}
                      </button>
                    ))}
                  </div>
                )}
              </li>
            );
          })}
        </ul>
      )}
    </aside>
  );
}
