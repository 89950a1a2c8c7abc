import { useMemo, useState } from 'react';
import { CoreError } from '../../core/core';
import type { CostReport, CostReportRow } from '../../core/productionTypes';
import { useProduction } from '../../app/production/productionStore';
import { useWorkspace } from '../../app/workspaceStore';
import { localDate } from '../../app/localDate';
import type { BudgetActions } from './budgetActions';
import { compareCents } from './money';
import type { Budget } from './useBudget';

/** The weekly cost report: each account's budget against what's paid before and during the week. */
export function CostReportTab({ budget, actions }: { budget: Budget; actions: BudgetActions }) {
  const store = useWorkspace();
  const { budgetVersion } = useProduction();
  const [date, setDate] = useState(() => localDate());
  const report = useMemo((): CostReport | null => {
    try {
      return store.core.call('budget.costReport', { date });
    } catch (error) {
      if (error instanceof CoreError) return null;
      throw error;
    }
  }, [store, date, budgetVersion]);
  const { money } = budget;
  const row = (entry: CostReportRow, total = false) => {
    const over = compareCents(entry.variance, 0) < 0;
    return (
      <tr key={entry.code || 'total'} className={total ? 'budget__total-row' : undefined}>
        <th scope="row">{total ? entry.name : `${entry.code} ${entry.name}`}</th>
        <td>{money(entry.budget)}</td>
        <td>{money(entry.previous)}</td>
        <td>{money(entry.thisWeek)}</td>
        <td>{money(entry.actual)}</td>
        <td>{money(entry.committed)}</td>
        <td>{money(entry.remaining)}</td>
        <td className={over ? 'budget__over' : undefined}>{over ? `${money(String(-BigInt(entry.variance)))} over` : money(entry.variance)}</td>
      </tr>
    );
  };
  return (
    <div className="budget__cost-report">
      <header className="budget__bar">
        <h2>Cost report</h2>
        <label>
          Week of <input type="date" value={date} onChange={(event) => event.target.value && setDate(event.target.value)} />
        </label>
        <button type="button" disabled={!report} onClick={() => actions.exportCostReportCsv(date)}>
          CSV
        </button>
      </header>
      <p className="budget__hint">Each account's budget against what's been paid before and during the week, what's committed, and what's left.</p>
      {report && (
        <table className="budget__table" data-testid="cost-report">
          <thead>
            <tr>
              <th>Account</th>
              <th>Budget</th>
              <th>Before</th>
              <th>This week</th>
              <th>To date</th>
              <th>Committed</th>
              <th>Left</th>
              <th>Variance</th>
            </tr>
          </thead>
          <tbody>
            {report.rows.map((entry) => row(entry))}
            {row(report.total, true)}
          </tbody>
        </table>
      )}
    </div>
  );
}
