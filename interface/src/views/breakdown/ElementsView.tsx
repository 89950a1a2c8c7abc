import { useState } from 'react';
import { useProduction, useProductionStore } from '../../app/production/productionStore';
import type { CatalogueEntry, SceneEntry } from '../../core/productionTypes';
import { CommitField } from './CommitField';
import { ElementDetail } from './ElementDetail';
import { breakdownMessages, elementStatuses } from './breakdownText';
import { useBreakdownRun } from './useBreakdownRun';

interface Contact {
  id: string;
  name: string;
  role: string;
  department?: string;
  character?: string;
}

const castWords = /cast|actor|actress|talent/i;

/** The contacts a cast element may be played by: cast by role or department, or playing a character. */
function castContacts(contacts: Contact[]): Contact[] {
  return contacts.filter((contact) => castWords.test(contact.role) || castWords.test(contact.department ?? '') || contact.character);
}

/** The element catalogue of one category at a time, with merging and each element's details. */
export function ElementsView({ scenes }: { scenes: SceneEntry[] }) {
  const { production: record } = useProduction();
  const production = useProductionStore();
  const run = useBreakdownRun();
  const categories = production.query('breakdown.categories', {});
  const all = production.query('breakdown.catalogue', {});
  const counts = new Map<string, number>();
  for (const entry of all) counts.set(entry.category, (counts.get(entry.category) ?? 0) + 1);
  const shown = categories.filter((category) => !category.hidden || counts.has(category.id));
  const [chosen, setChosen] = useState(() => shown.find((category) => counts.has(category.id))?.id ?? 'cast');
  const [ticked, setTicked] = useState<ReadonlySet<string>>(new Set());
  const [opened, setOpened] = useState<string | null>(null);
  const category = categories.find((entry) => entry.id === chosen) ?? categories[0];
  const entries = all.filter((entry) => entry.category === category.id);
  const cast = category.id === 'cast';
  const contacts = castContacts((record.contacts as Contact[] | undefined) ?? []);
  const openedEntry = entries.find((entry) => entry.name === opened);

  const choose = (id: string) => {
    setChosen(id);
    setTicked(new Set());
    setOpened(null);
  };
  const update = (entry: CatalogueEntry, fields: Record<string, unknown>) =>
    run('breakdown.updateElement', { category: entry.category, name: entry.name, fields });
  const field = (entry: CatalogueEntry, name: string) => {
    const value = entry.record?.[name];
    return typeof value === 'string' || typeof value === 'number' ? String(value) : '';
  };
  const tick = (name: string, on: boolean) => {
    const next = new Set(ticked);
    if (on) next.add(name);
    else next.delete(name);
    setTicked(next);
  };

  return (
    <div className="breakdown-elements">
      <nav className="breakdown-elements__categories" aria-label="Categories">
        {shown.map((entry) => (
          <button key={entry.id} type="button" className="chip" aria-pressed={entry.id === category.id} style={{ '--tag-colour': entry.color } as React.CSSProperties} onClick={() => choose(entry.id)}>
            {entry.label}
            <span className="chip__count">{counts.get(entry.id) ?? 0}</span>
          </button>
        ))}
      </nav>
      {entries.length === 0 ? (
        <p className="breakdown__hint">{breakdownMessages.nothingInCategory(category.label)}</p>
      ) : (
        <>
          {ticked.size >= 2 && (
            <p className="banner">
              {ticked.size} selected. Merge into:{' '}
              {[...ticked].map((name) => (
                <button
                  key={name}
                  type="button"
                  onClick={() => {
                    run('breakdown.mergeElements', { category: category.id, names: [...ticked], target: name });
                    setTicked(new Set());
                  }}
                >
                  {name}
                </button>
              ))}
            </p>
          )}
          <table className="breakdown-elements__table">
            <thead>
              <tr>
                <th aria-label="Ticked" />
                {cast && <th>ID</th>}
                <th>Name</th>
                <th>Scenes</th>
                <th>Pages</th>
                <th>Qty</th>
                <th>Status</th>
                <th>Cost</th>
                <th>{cast ? 'Actor' : 'Vendor'}</th>
              </tr>
            </thead>
            <tbody>
              {entries.map((entry) => {
                const aliases = Array.isArray(entry.record?.aliases) ? (entry.record.aliases as string[]) : [];
                return (
                  <tr key={entry.name}>
                    <td>
                      <input type="checkbox" aria-label={`Tick ${entry.name}`} checked={ticked.has(entry.name)} onChange={(event) => tick(entry.name, event.target.checked)} />
                    </td>
                    {cast && (
                      <td>
                        <CommitField
                          className="breakdown-elements__number"
                          aria-label="ID"
                          maxLength={6}
                          value={field(entry, 'number')}
                          placeholder={entry.numberAssigned ? entry.number : ''}
                          onCommit={(text) => update(entry, { number: text.trim() || null })}
                        />
                      </td>
                    )}
                    <td>
                      <button type="button" className="link-button" onClick={() => setOpened(entry.name)}>
                        {entry.name}
                      </button>
                      {aliases.length > 0 && <span className="breakdown-elements__aliases"> · also {aliases.join(', ')}</span>}
                    </td>
                    <td>{entry.sceneNumbers.length > 0 ? entry.sceneNumbers.join(', ') : '–'}</td>
                    <td>{entry.pages}</td>
                    <td>{entry.quantity ?? '–'}</td>
                    <td>
                      <select aria-label="Status" value={field(entry, 'status')} onChange={(event) => update(entry, { status: event.target.value || null })}>
                        <option value="">–</option>
                        {elementStatuses.map((status) => (
                          <option key={status.id} value={status.id}>
                            {status.label}
                          </option>
                        ))}
                      </select>
                    </td>
                    <td>
                      <CommitField
                        className="breakdown-elements__cost"
                        aria-label="Cost"
                        type="number"
                        min={0}
                        step="any"
                        value={field(entry, 'cost')}
                        onCommit={(text) => update(entry, { cost: text.trim() === '' ? null : Number(text) })}
                      />
                    </td>
                    <td>
                      {cast ? (
                        <select aria-label="Actor" value={field(entry, 'contactId')} onChange={(event) => update(entry, { contactId: event.target.value || null })}>
                          <option value="">Not cast</option>
                          {contacts.map((contact) => (
                            <option key={contact.id} value={contact.id}>
                              {contact.name || contact.id}
                            </option>
                          ))}
                        </select>
                      ) : (
                        <CommitField aria-label="Vendor" maxLength={120} value={field(entry, 'vendor')} onCommit={(text) => update(entry, { vendor: text.trim() || null })} />
                      )}
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
          <p className="breakdown__hint">{breakdownMessages.elementsHint}</p>
        </>
      )}
      {openedEntry && (
        <ElementDetail
          key={`${openedEntry.category}\u0000${openedEntry.name}`}
          entry={openedEntry}
          scenes={scenes}
          catalogue={all}
          categories={categories}
          onRenamed={setOpened}
          onMoved={(to) => {
            setChosen(to);
            setTicked(new Set());
          }}
          onClose={() => setOpened(null)}
        />
      )}
    </div>
  );
}
