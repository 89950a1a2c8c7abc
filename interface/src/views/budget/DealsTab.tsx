import { useMemo, useState } from 'react';
import type { Deal } from '../../core/productionTypes';
import { useProduction } from '../../app/production/productionStore';
import { useWorkspace } from '../../app/workspaceStore';
import { CommitArea } from '../breakdown/CommitField';
import { storedCents } from './budgetActions';
import type { TabProps } from './EstimateTab';
import { isAboveZero, sumCents } from './money';
import { MoneyField } from './MoneyField';
import type { Person } from './useBudget';

const perLabels: Record<Deal['unit'], string> = { day: 'a day', week: 'a week', flat: 'flat' };

function choiceLabel(person: Person): string {
  const role = person.character || person.role;
  return person.name ? `${person.name} (${role})` : `${role} (not cast yet)`;
}

/** Deals: what each person is paid, the cost over the shoot, the lines they make and their deal memos. */
export function DealsTab({ budget, actions, readOnly }: TabProps) {
  const store = useWorkspace();
  const { productionVersion, budgetVersion } = useProduction();
  const deals = useMemo(() => budget.budget.deals ?? [], [budget.budget]);
  const people = budget.people;
  const byId = useMemo(() => new Map(people.map((person) => [person.id, person])), [people]);
  const costs = useMemo(
    () => deals.map((deal) => store.core.call('budget.dealCost', { deal })),
    [store, deals, productionVersion],
  );
  const newLines = useMemo(() => store.core.call('budget.linesFromDeals', {}).length, [store, productionVersion, budgetVersion]);
  const named = people.filter((person) => person.name || person.character || person.role);
  const dealt = new Set(deals.map((deal) => deal.contactId));
  const choices = named.filter((person) => !dealt.has(person.id));
  const [chosen, setChosen] = useState('');
  const choice = choices.some((person) => person.id === chosen) ? chosen : (choices[0]?.id ?? '');
  const days = costs[0]?.days ?? 0;

  return (
    <div className="budget__deals">
      <header className="budget__bar">
        <h2>Deals</h2>
        {deals.length > 0 && (
          <span className="budget__count">
            {budget.money(sumCents(costs.map((cost) => cost.cost)))} over {days} shoot {days === 1 ? 'day' : 'days'}
          </span>
        )}
        {!readOnly && newLines > 0 && (
          <button type="button" onClick={actions.addDealLines}>
            Add {newLines} to the budget lines
          </button>
        )}
      </header>
      <p className="budget__hint">
        What each person is paid, kept in the budget so crew never see each other's rates. Deal memos print with the shoot dates they're free for.
      </p>
      {named.length === 0 && <p className="budget__hint">Add people in Shoot › Cast and crew, then set their pay here.</p>}
      {!readOnly && choices.length > 0 && (
        <p className="budget__add-deal">
          <label>
            Add a deal for…{' '}
            <select value={choice} onChange={(event) => setChosen(event.target.value)}>
              {choices.map((person) => (
                <option key={person.id} value={person.id}>
                  {choiceLabel(person)}
                </option>
              ))}
            </select>
          </label>
          <button type="button" onClick={() => choice && actions.addDeal(choice)}>
            Add
          </button>
        </p>
      )}
      {deals.length > 0 && (
        <table className="budget__table" data-testid="deals">
          <thead>
            <tr>
              <th>Person</th>
              <th>Rate</th>
              <th>Per</th>
              <th>Kit a day</th>
              <th>Over the shoot</th>
              <th>Terms</th>
              <th />
            </tr>
          </thead>
          <tbody>
            {deals.map((deal, index) => {
              const person = byId.get(deal.contactId);
              const change = (fields: Record<string, unknown>) => actions.change('deals', deal.contactId, fields);
              return (
                <tr key={deal.contactId} data-contact={deal.contactId}>
                  <td>
                    {person ? person.name || 'Not cast yet' : 'Removed'}
                    {person && (person.character || person.role) && <span className="budget__aside"> {person.character || person.role}</span>}
                  </td>
                  <td>
                    {readOnly ? (
                      budget.money(deal.rate)
                    ) : (
                      <MoneyField
                        aria-label="Rate"
                        value={deal.rate}
                        format={budget.money}
                        onCommit={(rate) => rate !== null && change({ rate: isAboveZero(rate) ? storedCents(rate) : 0 })}
                      />
                    )}
                  </td>
                  <td>
                    {readOnly ? (
                      perLabels[deal.unit]
                    ) : (
                      <select aria-label="Per" value={deal.unit} onChange={(event) => change({ unit: event.target.value })}>
                        {(Object.keys(perLabels) as Deal['unit'][]).map((unit) => (
                          <option key={unit} value={unit}>
                            {perLabels[unit]}
                          </option>
                        ))}
                      </select>
                    )}
                  </td>
                  <td>
                    {readOnly ? (
                      deal.kitFee !== undefined ? budget.money(deal.kitFee) : ''
                    ) : (
                      <MoneyField
                        aria-label="Kit a day"
                        value={deal.kitFee}
                        format={budget.money}
                        emptied
                        onCommit={(kitFee) => change({ kitFee: kitFee !== null && isAboveZero(kitFee) ? storedCents(kitFee) : null })}
                      />
                    )}
                  </td>
                  <td>{isAboveZero(deal.rate) ? budget.money(costs[index].cost) : ''}</td>
                  <td>
                    {readOnly ? (
                      deal.notes ?? ''
                    ) : (
                      <CommitArea
                        aria-label="Terms"
                        placeholder="Overtime, credit, meals…"
                        maxLength={2000}
                        rows={1}
                        value={deal.notes ?? ''}
                        onCommit={(notes) => change({ notes })}
                      />
                    )}
                  </td>
                  <td className="budget__row-actions">
                    {person && (
                      <button type="button" onClick={() => actions.exportDealMemo(deal.contactId)}>
                        Deal memo
                      </button>
                    )}
                    {!readOnly && (
                      <button type="button" onClick={() => actions.remove('deals', deal.contactId)}>
                        Remove
                      </button>
                    )}
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
    </div>
  );
}
