import { useMemo, useRef, useState } from 'react';
import type { Expense } from '../../core/productionTypes';
import { raiseNotice } from '../../app/feedback/notices';
import { importPicture, PictureRefused } from '../../app/production/pictureImport';
import { useWorkspace } from '../../app/workspaceStore';
import { useEscape } from '../../app/shell/useEscape';
import { CommitField } from '../breakdown/CommitField';
import { localDate } from '../../app/localDate';
import { storedCents } from './budgetActions';
import type { TabProps } from './EstimateTab';
import { isAboveZero, sumCents } from './money';
import { MoneyField } from './MoneyField';

const kinds: { id: Expense['kind']; label: string }[] = [
  { id: 'po', label: 'Purchase order' },
  { id: 'invoice', label: 'Invoice' },
  { id: 'receipt', label: 'Receipt' },
];

/** The longest receipt picture an expense keeps, as the budget reader allows it. */
export const maxReceiptLength = 400_000;

/** POs and receipts: what has been paid and what is promised, set against accounts and lines. */
export function ExpensesTab({ budget, actions, readOnly }: TabProps) {
  const store = useWorkspace();
  const expenses = useMemo(() => budget.budget.expenses ?? [], [budget.budget]);
  // Newest first; the stored order breaks ties, so a new one stays on top of its day.
  const shown = useMemo(
    () => expenses.map((expense, index) => ({ expense, index })).sort((a, b) => (a.expense.date === b.expense.date ? a.index - b.index : a.expense.date < b.expense.date ? 1 : -1)),
    [expenses],
  );
  const paid = sumCents(expenses.filter((expense) => expense.paid).map((expense) => expense.amount));
  const committed = sumCents(expenses.filter((expense) => !expense.paid).map((expense) => expense.amount));
  const [viewing, setViewing] = useState<string | null>(null);
  const receiptFor = useRef<string | null>(null);
  const fileInput = useRef<HTMLInputElement>(null);

  const attach = async (id: string, file: File) => {
    try {
      const image = await importPicture(store.core, file, maxReceiptLength);
      if (image) actions.change('expenses', id, { image });
    } catch (error) {
      if (!(error instanceof PictureRefused)) throw error;
      raiseNotice(error.message);
    }
  };

  return (
    <div className="budget__expenses">
      <header className="budget__bar">
        <h2>Purchase orders and receipts</h2>
        <span className="budget__count">
          {budget.money(paid)} paid · {budget.money(committed)} committed
        </span>
        {!readOnly && (
          <button type="button" onClick={() => actions.addExpense(localDate())}>
            Add
          </button>
        )}
      </header>
      <p className="budget__hint">
        Paid receipts and invoices count toward actuals. An open purchase order is money promised: the cost report takes it off what's left.
      </p>
      {expenses.length === 0 ? (
        <p className="budget__hint">Nothing yet.</p>
      ) : (
        <table className="budget__table" data-testid="expenses">
          <thead>
            <tr>
              <th>Date</th>
              <th>Kind</th>
              <th>No.</th>
              <th>Vendor</th>
              <th>What</th>
              <th>Account</th>
              <th>Line</th>
              <th>Amount</th>
              <th>Paid</th>
              <th>Receipt</th>
              {!readOnly && <th />}
            </tr>
          </thead>
          <tbody>
            {shown.map(({ expense }) => {
              const change = (fields: Record<string, unknown>) => actions.change('expenses', expense.id, fields);
              const lines = budget.budget.lines.filter((line) => line.account === expense.account);
              const lineName = (id: string | undefined) => {
                const line = lines.find((entry) => entry.id === id);
                return line ? line.description || 'Untitled line' : 'The account';
              };
              const receipt = expense.image ? (
                <button type="button" className="budget__thumb" aria-label="Open the receipt" onClick={() => setViewing(expense.image!)}>
                  <img src={expense.image} alt="Receipt" />
                </button>
              ) : null;
              if (readOnly) {
                return (
                  <tr key={expense.id} data-expense={expense.id}>
                    <td>{expense.date}</td>
                    <td>{kinds.find((kind) => kind.id === expense.kind)?.label}</td>
                    <td>{expense.number ?? ''}</td>
                    <td>{expense.vendor}</td>
                    <td>{expense.description}</td>
                    <td>{budget.accountNames.get(expense.account)}</td>
                    <td>{lineName(expense.lineId)}</td>
                    <td>{budget.money(expense.amount)}</td>
                    <td>{expense.paid ? 'Paid' : ''}</td>
                    <td>{receipt}</td>
                  </tr>
                );
              }
              return (
                <tr key={expense.id} data-expense={expense.id}>
                  <td>
                    <input
                      type="date"
                      aria-label="Date"
                      value={expense.date}
                      onChange={(event) => event.target.value && change({ date: event.target.value })}
                    />
                  </td>
                  <td>
                    <select
                      aria-label="Kind"
                      value={expense.kind}
                      onChange={(event) => change(event.target.value === 'po' ? { kind: 'po', paid: null } : { kind: event.target.value })}
                    >
                      {kinds.map((kind) => (
                        <option key={kind.id} value={kind.id}>
                          {kind.label}
                        </option>
                      ))}
                    </select>
                  </td>
                  <td>
                    <CommitField aria-label="No." className="budget__short" maxLength={40} value={expense.number ?? ''} onCommit={(number) => change({ number })} />
                  </td>
                  <td>
                    <CommitField aria-label="Vendor" maxLength={200} value={expense.vendor} onCommit={(vendor) => change({ vendor })} />
                  </td>
                  <td>
                    <CommitField aria-label="What" maxLength={500} value={expense.description} onCommit={(description) => change({ description })} />
                  </td>
                  <td>
                    <select aria-label="Account" value={expense.account} onChange={(event) => change({ account: event.target.value, lineId: null })}>
                      {budget.chart.accounts.map((entry) => (
                        <option key={entry.code} value={entry.code}>
                          {entry.code} {entry.name}
                        </option>
                      ))}
                    </select>
                  </td>
                  <td>
                    <select aria-label="Line" value={expense.lineId ?? ''} onChange={(event) => change({ lineId: event.target.value || null })}>
                      <option value="">The account</option>
                      {lines.map((line) => (
                        <option key={line.id} value={line.id}>
                          {line.description || 'Untitled line'}
                        </option>
                      ))}
                    </select>
                  </td>
                  <td>
                    <MoneyField
                      aria-label="Amount"
                      value={expense.amount}
                      format={budget.money}
                      onCommit={(amount) => amount !== null && change({ amount: isAboveZero(amount) ? storedCents(amount) : 0 })}
                    />
                  </td>
                  <td>
                    <input type="checkbox" aria-label="Paid" checked={expense.paid ?? false} onChange={(event) => change({ paid: event.target.checked || null })} />
                  </td>
                  <td>
                    {receipt ?? (
                      <button
                        type="button"
                        onClick={() => {
                          receiptFor.current = expense.id;
                          fileInput.current?.click();
                        }}
                      >
                        Add
                      </button>
                    )}
                  </td>
                  <td>
                    <button type="button" onClick={() => actions.remove('expenses', expense.id)}>
                      Remove
                    </button>
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
      <input
        ref={fileInput}
        type="file"
        hidden
        accept="image/*"
        data-testid="receipt-file"
        onChange={(event) => {
          const file = event.target.files?.[0];
          const id = receiptFor.current;
          event.target.value = '';
          if (file && id) void attach(id, file);
        }}
      />
      {viewing && <ReceiptViewer image={viewing} onClose={() => setViewing(null)} />}
    </div>
  );
}

function ReceiptViewer({ image, onClose }: { image: string; onClose(): void }) {
  useEscape(onClose);
  return (
    <div className="budget__viewer" role="dialog" aria-label="Receipt" onClick={onClose}>
      <img src={image} alt="Receipt" />
      <button type="button" autoFocus onClick={onClose}>
        Close
      </button>
    </div>
  );
}
