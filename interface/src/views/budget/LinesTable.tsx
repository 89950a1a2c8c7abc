import { useMemo } from 'react';
import type { BudgetLine, Cents, LineUnits } from '../../core/productionTypes';
import { useWorkspace } from '../../app/workspaceStore';
import { CommitField } from '../breakdown/CommitField';
import { storedCents, type BudgetActions } from './budgetActions';
import { MoneyField } from './MoneyField';
import { NumberField } from './NumberField';

const units: LineUnits[] = ['flat', 'allow', 'days', 'weeks', 'hours', 'each'];

export interface LinesTableProps {
  account: string;
  lines: BudgetLine[];
  money(cents: Cents): string;
  actions: BudgetActions;
  readOnly: boolean;
}

/** An opened account: its lines, each editable field by field, and "Add a line here". */
export function LinesTable({ account, lines, money, actions, readOnly }: LinesTableProps) {
  const store = useWorkspace();
  const change = (line: BudgetLine, fields: Record<string, unknown>) => actions.change('lines', line.id, fields);
  const totals = useMemo(() => lines.map((line) => store.core.call('budget.lineAmounts', { line }).total), [store, lines]);
  return (
    <div className="budget__lines" data-testid={`lines-${account}`}>
      <table>
        <thead>
          <tr>
            <th>Description</th>
            <th>Qty</th>
            <th>Units</th>
            <th>×</th>
            <th>Rate</th>
            <th>Fringe %</th>
            <th>Total</th>
            <th>Actual</th>
            {!readOnly && <th />}
          </tr>
        </thead>
        <tbody>
          {lines.map((line, index) => {
            const total = totals[index];
            if (readOnly) {
              return (
                <tr key={line.id} data-line={line.id}>
                  <td>{line.description}</td>
                  <td>{line.quantity}</td>
                  <td>{line.units}</td>
                  <td>{line.multiplier ?? ''}</td>
                  <td>{money(line.rate)}</td>
                  <td>{line.fringePct ?? ''}</td>
                  <td>{money(total)}</td>
                  <td>{line.actual !== undefined ? money(line.actual) : ''}</td>
                </tr>
              );
            }
            return (
              <tr key={line.id} data-line={line.id}>
                <td>
                  <CommitField
                    aria-label="Description"
                    placeholder="What it's for"
                    maxLength={200}
                    value={line.description}
                    onCommit={(description) => change(line, { description })}
                  />
                </td>
                <td>
                  <NumberField
                    aria-label="Qty"
                    className="budget__number"
                    value={line.quantity}
                    max={10_000_000}
                    onCommit={(quantity) => quantity !== null && change(line, { quantity })}
                  />
                </td>
                <td>
                  <select aria-label="Units" value={line.units} onChange={(event) => change(line, { units: event.target.value })}>
                    {units.map((unit) => (
                      <option key={unit} value={unit}>
                        {unit}
                      </option>
                    ))}
                  </select>
                </td>
                <td>
                  <NumberField
                    aria-label="Multiplier"
                    className="budget__number"
                    value={line.multiplier}
                    max={100_000}
                    onCommit={(multiplier) => change(line, { multiplier })}
                  />
                </td>
                <td>
                  <MoneyField aria-label="Rate" value={line.rate} format={money} onCommit={(rate) => rate !== null && change(line, { rate: storedCents(rate) })} />
                </td>
                <td>
                  <NumberField
                    aria-label="Fringe %"
                    className="budget__number"
                    value={line.fringePct}
                    max={100}
                    onCommit={(fringePct) => change(line, { fringePct })}
                  />
                </td>
                <td className="budget__computed" data-testid="line-total">
                  {money(total)}
                </td>
                <td>
                  <MoneyField
                    aria-label="Actual"
                    value={line.actual}
                    format={money}
                    emptied
                    onCommit={(actual) => change(line, { actual: actual === null || BigInt(actual) === 0n ? null : storedCents(actual) })}
                  />
                </td>
                <td>
                  <button type="button" className="budget__remove" aria-label="Remove line" title="Remove line" onClick={() => actions.remove('lines', line.id)}>
                    ×
                  </button>
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
      {!readOnly && (
        <button type="button" onClick={() => actions.addLine(account)}>
          Add a line here
        </button>
      )}
    </div>
  );
}
