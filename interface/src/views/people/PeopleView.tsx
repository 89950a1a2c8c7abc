import { useState } from 'react';
import { useProduction, useProductionStore } from '../../app/production/productionStore';
import type { Toast } from '../../app/shell/shellCommands';
import type { Contact } from '../../core/productionTypes';
import { ContactRow } from './ContactRow';
import { usePeopleActions } from './peopleActions';
import { plural } from './peopleText';
import { ShowMore, useShownCount } from './ShowMore';
import './people.css';

const rowsAtOnce = 200;

/** The Cast and crew place: everyone on the production, their parts, bookings and the days they can't work. */
export function PeopleView({ toast }: { toast?: Toast }) {
  const { production } = useProduction();
  const records = useProductionStore();
  const actions = usePeopleActions(toast);
  const [added, setAdded] = useState<string | null>(null);
  const [shown, showMore] = useShownCount(rowsAtOnce);
  const contacts = (production.contacts ?? []) as Contact[];
  // Someone just added is drawn, wherever the list ends.
  const addedAt = added ? contacts.findIndex((contact) => contact.id === added) : -1;
  const unplayed = records.query('cast.unplayedParts', {}, { settled: true });

  return (
    <section className="people-place" data-testid="people" aria-label="Cast and crew">
      <header className="people-place__bar">
        <h2>Cast and crew</h2>
        {unplayed.length > 0 && (
          <button type="button" title={unplayed.join(', ')} onClick={() => actions.run('cast.addSpeakingParts', {})}>
            Add {plural(unplayed.length, 'speaking part', 'speaking parts')}
          </button>
        )}
        <button
          type="button"
          onClick={() => {
            const change = actions.run('cast.addPerson', {});
            if (change) setAdded(change.id);
          }}
        >
          Add a person
        </button>
      </header>
      <p className="people-place__hint">Cast linked to a character are called automatically on the days that character works.</p>
      {contacts.length === 0 ? (
        <p className="people-place__empty">No one on the list yet.</p>
      ) : (
        <div className="people-table__scroll">
          <table className="people-table" data-testid="contacts">
            <thead>
              <tr>
                <th>Name</th>
                <th>Role</th>
                <th>Character</th>
                <th>Phone</th>
                <th>Email</th>
                <th>Booking</th>
                <th>Can't work</th>
                <th>Minor</th>
                <th>
                  <span className="visually-hidden">Remove</span>
                </th>
              </tr>
            </thead>
            <tbody>
              {contacts.slice(0, Math.max(shown, addedAt + 1)).map((contact) => (
                <ContactRow key={contact.id} contact={contact} actions={actions} focus={contact.id === added} />
              ))}
            </tbody>
          </table>
          <ShowMore total={contacts.length} shown={Math.max(shown, addedAt + 1)} step={rowsAtOnce} onMore={showMore} />
        </div>
      )}
      <p className="people-place__hint">
        Places, scouting and where they are on the map are under Plan › Locations. Pay and deal memos are in the Budget, which only producers see.
      </p>
    </section>
  );
}
