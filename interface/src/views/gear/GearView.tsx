import { useMemo } from 'react';
import { useProduction } from '../../app/production/productionStore';
import type { Toast } from '../../app/shell/shellCommands';
import { useWorkspace } from '../../app/workspaceStore';
import type { GearItem } from '../../core/productionTypes';
import { CommitField } from '../breakdown/CommitField';
import { MoneyField } from '../budget/MoneyField';
import { isAboveZero, moneyFormat } from '../budget/money';
import { NumberField } from '../budget/NumberField';
import { gearActions, type GearActions } from './gearActions';
import { gearByDepartment, gearDepartments, gearMessages, gearStatuses, wholeNumber } from './gearText';
import './gear.css';

export interface GearViewProps {
  toast?: Toast;
  /** Shown to those who may not change the production: nothing can be changed. */
  readOnly?: boolean;
}

// Rentals are counted in US dollars whatever the budget's currency.
const dollars = moneyFormat('USD');

/** The gear list: suggestions from the shots and breakdown, one table per department, and its cost. */
export function GearView({ toast, readOnly = false }: GearViewProps) {
  const store = useWorkspace();
  const { production } = useProduction();
  const actions = useMemo(() => gearActions(store, toast), [store, toast]);
  const items = useMemo(() => (Array.isArray(production.gear) ? (production.gear as GearItem[]) : []), [production]);
  // Suggestions follow the script too (night exteriors, speaking parts): asked again on every draw.
  const suggested = store.core.call('gear.suggest', {});
  const total = useMemo(() => store.core.call('gear.cost', {}), [store, production]);
  const blocked = readOnly ? gearMessages.readOnly : undefined;

  return (
    <section className="gear" aria-label="Gear">
      <header className="gear__head">
        <h2>Gear</h2>
        {isAboveZero(total) && <span className="gear__total" data-testid="gear-total">{gearMessages.inRentals(dollars(total))}</span>}
        {items.length > 0 && (
          <button type="button" onClick={actions.exportCsv}>
            Gear list (CSV)
          </button>
        )}
        {suggested.length > 0 && (
          <button type="button" disabled={readOnly} title={blocked} onClick={actions.addSuggested}>
            {gearMessages.suggest(suggested.length)}
          </button>
        )}
        <button type="button" disabled={readOnly} title={blocked} onClick={actions.add}>
          Add
        </button>
      </header>
      <p className="gear__hint">{gearMessages.hint}</p>
      {items.length === 0 && <p className="gear__empty">{gearMessages.empty}</p>}
      {gearByDepartment(items).map((department) => (
        <section key={department.id} aria-label={department.label}>
          <h3>{department.label}</h3>
          <table className="gear__table">
            <thead>
              <tr>
                <th>Item</th>
                <th>Qty</th>
                <th>Vendor</th>
                <th>Day rate</th>
                <th>Days</th>
                <th>Total</th>
                <th>Status</th>
                <th>Why</th>
                <th />
              </tr>
            </thead>
            <tbody>
              {department.items.map((item) => (
                <GearRow key={item.id} item={item} actions={actions} readOnly={readOnly} />
              ))}
            </tbody>
          </table>
        </section>
      ))}
    </section>
  );
}

function GearRow({ item, actions, readOnly }: { item: GearItem; actions: GearActions; readOnly: boolean }) {
  const store = useWorkspace();
  const change = (fields: Record<string, unknown>) => actions.change(item.id, fields);
  const cost = useMemo(() => store.core.call('gear.cost', { item }), [store, item]);
  return (
    <tr data-testid="gear-item">
      <td>
        <CommitField aria-label="Item" value={item.name} placeholder="e.g. Camera body and media" maxLength={200} disabled={readOnly} onCommit={(name) => change({ name })} />{' '}
        <select aria-label="Department" value={item.department} disabled={readOnly} onChange={(event) => change({ department: event.target.value })}>
          {gearDepartments.map((department) => (
            <option key={department.id} value={department.id}>
              {department.label}
            </option>
          ))}
        </select>
      </td>
      <td>
        <NumberField
          aria-label="Qty"
          className="gear__number"
          value={item.qty}
          max={9999}
          disabled={readOnly}
          onCommit={(qty) => {
            const whole = qty === null ? null : wholeNumber(qty, 1, 9999);
            if (whole !== null) change({ qty: whole });
          }}
        />
      </td>
      <td>
        <CommitField aria-label="Vendor" value={item.vendor ?? ''} maxLength={200} disabled={readOnly} onCommit={(vendor) => change({ vendor })} />
      </td>
      <td>
        <MoneyField
          aria-label="Day rate"
          className="gear__money"
          value={item.dayRate}
          format={dollars}
          emptied
          disabled={readOnly}
          onCommit={(cents) => change({ dayRate: cents !== null && isAboveZero(cents) ? cents : null })}
        />
      </td>
      <td>
        <NumberField
          aria-label="Days"
          className="gear__number"
          value={item.days}
          max={999}
          disabled={readOnly}
          onCommit={(days) => {
            if (days === null) change({ days: null });
            else if (wholeNumber(days, 1, 999) !== null) change({ days });
          }}
        />
      </td>
      <td className="gear__money" data-testid="gear-cost">
        {dollars(cost)}
      </td>
      <td>
        <select aria-label="Status" value={item.status} disabled={readOnly} onChange={(event) => change({ status: event.target.value })}>
          {gearStatuses.map((status) => (
            <option key={status.id} value={status.id}>
              {status.label}
            </option>
          ))}
        </select>
      </td>
      <td className="gear__why">{item.source ?? ''}</td>
      <td>
        {!readOnly && (
          <button type="button" onClick={() => actions.remove(item.id, item.name.trim() || 'the item')}>
            Remove
          </button>
        )}
      </td>
    </tr>
  );
}
