import { useMemo, useState } from 'react';
import type { Started } from '../../app/startup';
import { useWorkspace } from '../../app/workspaceStore';
import { budgetActions } from './budgetActions';
import { CostReportTab } from './CostReportTab';
import { DealsTab } from './DealsTab';
import { EstimateTab } from './EstimateTab';
import { ExpensesTab } from './ExpensesTab';
import { useBudget } from './useBudget';
import './budget.css';

const tabs = [
  { id: 'estimate', label: 'Estimate' },
  { id: 'deals', label: 'Deals' },
  { id: 'expenses', label: 'POs and receipts' },
  { id: 'cost', label: 'Cost report' },
] as const;

type TabId = (typeof tabs)[number]['id'];

export interface BudgetViewProps {
  started: Pick<Started, 'project'>;
  /** Shown to those who may see the budget but not change it: nothing is offered to add, remove or edit. */
  readOnly?: boolean;
}

/** The Budget place: the estimate on the chart of accounts, deals, POs and receipts, and the weekly cost report. */
export function BudgetView({ started, readOnly = false }: BudgetViewProps) {
  const store = useWorkspace();
  const budget = useBudget();
  const actions = useMemo(() => budgetActions(store), [store]);
  const [tab, setTab] = useState<TabId>('estimate');
  return (
    <section className={readOnly ? 'budget budget--read-only' : 'budget'} data-testid="budget" aria-label="Budget">
      <nav className="budget__tabs" role="tablist" aria-label="Budget">
        {tabs.map((entry) => (
          <button key={entry.id} type="button" role="tab" aria-selected={tab === entry.id} onClick={() => setTab(entry.id)}>
            {entry.label}
          </button>
        ))}
      </nav>
      {tab === 'estimate' ? <EstimateTab budget={budget} actions={actions} readOnly={readOnly} entries={started.project.entries} />
        : tab === 'deals' ? <DealsTab budget={budget} actions={actions} readOnly={readOnly} />
        : tab === 'expenses' ? <ExpensesTab budget={budget} actions={actions} readOnly={readOnly} />
        : <CostReportTab budget={budget} actions={actions} />}
    </section>
  );
}
