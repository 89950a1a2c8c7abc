import { useState } from 'react';
import { CommitField } from '../breakdown/CommitField';
import type { Contact } from '../../core/productionTypes';
import type { PeopleActions } from './peopleActions';
import { bookings, shortDate, withDate } from './peopleText';

// A file may hold 400 dates for each of 5,000 people: the rest wait for a click.
const shownDates = 20;

export interface ContactRowProps {
  contact: Contact;
  actions: PeopleActions;
  /** Just added: the name field takes the caret. */
  focus: boolean;
}

/** One person of the cast and crew, every field editable in place. */
export function ContactRow({ contact, actions, focus }: ContactRowProps) {
  const update = (fields: Record<string, unknown>) => actions.update('contacts', contact.id, fields);
  const [allDates, setAllDates] = useState(false);
  const dates = contact.unavailable ?? [];
  const who = contact.name.trim() || contact.character || contact.role.trim() || 'Someone';
  const field = (name: 'name' | 'role' | 'phone' | 'email', label: string, placeholder?: string, type = 'text') => (
    <td>
      <CommitField
        type={type}
        aria-label={label}
        placeholder={placeholder}
        maxLength={200}
        autoFocus={name === 'name' && focus}
        value={contact[name] ?? ''}
        onCommit={(value) => update({ [name]: value })}
      />
    </td>
  );

  return (
    <tr data-testid="contact" data-id={contact.id}>
      {field('name', 'Name')}
      {field('role', 'Role', 'Gaffer')}
      <td>
        <CommitField
          className="people-table__character"
          aria-label="Character"
          maxLength={200}
          value={contact.character ?? ''}
          onCommit={(value) => update({ character: value.trim().toUpperCase() })}
        />
      </td>
      {field('phone', 'Phone', undefined, 'tel')}
      {field('email', 'Email', undefined, 'email')}
      <td>
        <select aria-label="Booking" value={contact.booking ?? ''} onChange={(event) => update({ booking: event.target.value || null })}>
          {bookings.map((booking) => (
            <option key={booking.value} value={booking.value}>
              {booking.label}
            </option>
          ))}
        </select>
      </td>
      <td className="people-table__dates">
        {(allDates ? dates : dates.slice(0, shownDates)).map((date) => (
          <button
            key={date}
            type="button"
            className="chip"
            title={`Can work on ${shortDate(date)} after all`}
            onClick={() => {
              const left = dates.filter((other) => other !== date);
              update({ unavailable: left.length > 0 ? left : null });
            }}
          >
            {shortDate(date)} ×
          </button>
        ))}
        {!allDates && dates.length > shownDates && (
          <button type="button" className="link-button" onClick={() => setAllDates(true)}>
            {dates.length - shownDates} more
          </button>
        )}
        <DateAdder
          onAdd={(date) => {
            const next = withDate(dates, date);
            if (next.length !== dates.length) update({ unavailable: next });
          }}
        />
      </td>
      <td>
        <input type="checkbox" aria-label="Minor" checked={contact.minor === true} onChange={(event) => update({ minor: event.target.checked ? true : null })} />
      </td>
      <td>
        <button type="button" className="link-button" onClick={() => actions.remove('contacts', contact.id, `${who} removed from cast and crew.`)}>
          Remove
        </button>
      </td>
    </tr>
  );
}

/**
 * The date field that adds a day they can't work. The date is taken when the field is left or Enter
 * is pressed: while a year is typed digit by digit the field holds real but unmeant dates (0002, 0020…).
 */
function DateAdder({ onAdd }: { onAdd(date: string): void }) {
  const [draft, setDraft] = useState('');
  const take = () => {
    if (draft) onAdd(draft);
    setDraft('');
  };
  return (
    <input
      type="date"
      aria-label="Add a date they can't work"
      title="Add a date they can't work"
      value={draft}
      onChange={(event) => setDraft(event.target.value)}
      onKeyDown={(event) => {
        if (event.key === 'Enter') take();
      }}
      onBlur={take}
    />
  );
}
