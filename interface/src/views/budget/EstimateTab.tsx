import { Fragment, useMemo, useState } from 'react';
import type { BudgetLine } from '../../core/productionTypes';
import type { LocalEntries } from '../../app/project/localEntries';
import { writerName } from '../../app/project/writerName';
import { currentDocument } from '../../app/shell/scriptFacts';
import { useProduction } from '../../app/production/productionStore';
import { useWorkspace } from '../../app/workspaceStore';
import { approvalText, SignOff } from '../stripboard/SignOff';
import type { BudgetActions } from './budgetActions';
import { LinesTable } from './LinesTable';
import { compareCents, isAboveZero } from './money';
import { NumberField } from './NumberField';
import type { Budget } from './useBudget';

export const privacyNote = 'Only you and the producers you invite can see the budget.';

export interface TabProps {
  budget: Budget;
  actions: BudgetActions;
  readOnly: boolean;
}

/** The estimate: the empty start, or the top sheet and the accounts with their lines. */
export function EstimateTab({ budget, actions, readOnly, entries }: TabProps & { entries: LocalEntries }) {
  const [account, setAccount] = useState('1100');
  const [open, setOpen] = useState<ReadonlySet<string>>(() => new Set());
  const openAccount = (code: string) => setOpen((before) => new Set(before).add(code));
  const toggle = (code: string) =>
    setOpen((before) => {
      const next = new Set(before);
      if (!next.delete(code)) next.add(code);
      return next;
    });

  const linesByAccount = useMemo(() => {
    const byAccount = new Map<string, BudgetLine[]>();
    for (const line of budget.budget.lines) {
      const lines = byAccount.get(line.account);
      if (lines) lines.push(line);
      else byAccount.set(line.account, [line]);
    }
    return byAccount;
  }, [budget.budget.lines]);

  if (budget.budget.lines.length === 0) {
    return (
      <div className="budget__empty" data-testid="budget-empty">
        <h2>Budget</h2>
        <p>
          Start from a draft built from the script and the stripboard: cast by their working days, each location by its shoot days, the usual
          packages per shoot day, and an allowance for every prop, costume, vehicle and effect you've tagged. Rates start at zero for you to fill
          in.
        </p>
        {!readOnly && (
          <p className="budget__actions">
            <button type="button" onClick={actions.takeDraft}>
              Draft a budget from the script
            </button>
            <button
              type="button"
              onClick={() => {
                if (actions.addLine('1100')) openAccount('1100');
              }}
            >
              Start blank
            </button>
          </p>
        )}
        <p className="budget__note">{privacyNote}</p>
      </div>
    );
  }

  const { summary, money, chart } = budget;
  const spent = isAboveZero(summary.actual);
  return (
    <div className="budget__estimate">
      <header className="budget__bar">
        <h2>Top sheet</h2>
        <BudgetSignOff readOnly={readOnly} entries={entries} onSignOff={actions.signOff} />
        <button type="button" onClick={actions.exportBudgetCsv}>
          Export CSV
        </button>
      </header>
      <div className="budget__cards" data-testid="top-sheet">
        {summary.groups.map((group) => (
          <div className="budget__card" key={group.id} data-group={group.id}>
            <span className="budget__card-label">{group.label}</span>
            <strong>{money(group.total)}</strong>
            {isAboveZero(group.actual) && <span className="budget__card-note">{money(group.actual)} spent</span>}
          </div>
        ))}
        <div className="budget__card" data-testid="contingency">
          <span className="budget__card-label">
            Contingency{' '}
            {readOnly ? (
              `${budget.budget.contingencyPct}`
            ) : (
              <NumberField
                className="budget__percent"
                aria-label="Contingency percentage"
                value={budget.budget.contingencyPct}
                max={100}
                onCommit={(percent) => actions.setContingency(percent ?? 0)}
              />
            )}
            %
          </span>
          <strong>{money(summary.contingency)}</strong>
        </div>
        <div className="budget__card budget__card--total" data-testid="grand-total">
          <span className="budget__card-label">Total</span>
          <strong>{money(summary.grandTotal)}</strong>
          <span className="budget__card-note">{spent ? `${money(summary.actual)} spent · ${money(summary.remaining)} left` : 'Nothing spent yet'}</span>
        </div>
      </div>

      <header className="budget__bar">
        <h2>Accounts</h2>
        {!readOnly && (
          <>
            <select aria-label="Account" value={account} onChange={(event) => setAccount(event.target.value)}>
              {chart.accounts.map((entry) => (
                <option key={entry.code} value={entry.code}>
                  {entry.code} {entry.name}
                </option>
              ))}
            </select>
            <button
              type="button"
              onClick={() => {
                if (actions.addLine(account)) openAccount(account);
              }}
            >
              Add line
            </button>
          </>
        )}
      </header>
      <table className="budget__accounts" data-testid="accounts">
        <thead>
          <tr>
            <th>Account</th>
            <th>Lines</th>
            <th>Fringes</th>
            <th>Total</th>
            <th>Actual</th>
          </tr>
        </thead>
        <tbody>
          {summary.groups.map((group) => {
            const accounts = summary.accounts.filter((entry) => entry.group === group.id);
            if (accounts.length === 0) return null;
            return (
              <Fragment key={group.id}>
                <tr className="budget__group-row">
                  <th scope="rowgroup">{group.label}</th>
                  <td />
                  <td />
                  <td>{money(group.total)}</td>
                  <td>{money(group.actual)}</td>
                </tr>
                {accounts.map((entry) => {
                  const expanded = open.has(entry.code);
                  const over = compareCents(entry.actual, entry.total) > 0;
                  return (
                    <Fragment key={entry.code}>
                      <tr className="budget__account-row" data-account={entry.code}>
                        <th scope="row">
                          <button type="button" className="budget__disclosure" aria-expanded={expanded} onClick={() => toggle(entry.code)}>
                            <span aria-hidden="true">{expanded ? '▾' : '▸'}</span> {entry.code} {entry.name}
                          </button>
                        </th>
                        <td>{entry.lines}</td>
                        <td>{isAboveZero(entry.fringes) ? money(entry.fringes) : ''}</td>
                        <td>{money(entry.total)}</td>
                        <td className={over ? 'budget__over' : undefined} title={over ? 'Over the budget' : undefined}>
                          {isAboveZero(entry.actual) ? money(entry.actual) : ''}
                        </td>
                      </tr>
                      {expanded && (
                        <tr className="budget__lines-row">
                          <td colSpan={5}>
                            <LinesTable
                              account={entry.code}
                              lines={linesByAccount.get(entry.code) ?? []}
                              money={money}
                              actions={actions}
                              readOnly={readOnly}
                            />
                          </td>
                        </tr>
                      )}
                    </Fragment>
                  );
                })}
              </Fragment>
            );
          })}
        </tbody>
      </table>
      <p className="budget__note">{privacyNote} It syncs encrypted like everything else.</p>
    </div>
  );
}

// The latest sign-off of the budget; its fingerprint follows the budget, the approvals the production
// record. Read-only, only the status is shown.
function BudgetSignOff({ readOnly, entries, onSignOff }: { readOnly: boolean; entries: LocalEntries; onSignOff(name: string): void }) {
  const store = useWorkspace();
  const { productionVersion, budgetVersion } = useProduction();
  const latest = useMemo(() => store.core.call('approval.latest', { subject: 'budget' }), [store, productionVersion, budgetVersion]);
  const signer = writerName(entries, currentDocument(store).titlePage);
  if (readOnly) {
    return latest.approval ? <span className="sign-off__status">{approvalText(latest.approval, latest.changed)}</span> : null;
  }
  return <SignOff subject="budget" latest={latest} name={signer} onSignOff={() => onSignOff(signer)} />;
}
