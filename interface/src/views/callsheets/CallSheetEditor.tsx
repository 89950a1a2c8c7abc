import type { CallSheet } from '../../core/productionTypes';
import { CommitArea, CommitField } from '../breakdown/CommitField';
import type { CallSheetActions, SheetField } from './callSheetActions';
import type { CallSheetView } from './callSheetView';

export interface CallSheetEditorProps {
  sheet: CallSheet;
  view: CallSheetView;
  actions: CallSheetActions;
}

const fields: { field: SheetField; label: string; placeholder: string; max: number }[] = [
  { field: 'generalCall', label: 'General call', placeholder: '7:00 AM', max: 32 },
  { field: 'weather', label: 'Weather', placeholder: 'Clear, 68°F', max: 200 },
  { field: 'sunrise', label: 'Sunrise', placeholder: '6:52 AM', max: 32 },
  { field: 'sunset', label: 'Sunset', placeholder: '6:14 PM', max: 32 },
  { field: 'nearestHospital', label: 'Nearest hospital', placeholder: 'Name, address, distance', max: 200 },
];

/** A day's call sheet, every part of it editable; each edit is one step to undo. */
export function CallSheetEditor({ sheet, view, actions }: CallSheetEditorProps) {
  const { locations, scenes, people, callable } = view;
  return (
    <div className="call-sheet" data-testid="call-sheet">
      <div className="call-sheet__fields">
        {fields.map(({ field, label, placeholder, max }) => (
          <label key={field}>
            {label}
            <CommitField
              type="text"
              value={sheet[field] ?? ''}
              placeholder={placeholder}
              maxLength={max}
              onCommit={(text) => actions.setField(sheet, field, text)}
            />
          </label>
        ))}
      </div>

      <section aria-labelledby="call-sheet-locations">
        <h3 id="call-sheet-locations">Locations</h3>
        {locations.length === 0 ? (
          <p className="call-sheet__hint">Add places under Cast, crew &amp; places and they can be picked here.</p>
        ) : (
          <div className="call-sheet__chips" role="group" aria-label="Locations">
            {locations.map((location) => (
              <label key={location.id} className="chip">
                <input type="checkbox" checked={location.chosen} onChange={() => actions.toggleLocation(sheet, location.id)} />
                {location.name}
              </label>
            ))}
          </div>
        )}
      </section>

      <section aria-labelledby="call-sheet-scenes">
        <h3 id="call-sheet-scenes">Scenes</h3>
        <ul className="call-sheet__scenes">
          {scenes.map((scene) => (
            <li key={scene.id}>
              <strong>{scene.number}</strong> {scene.heading}
              {` · ${scene.pages} pgs · `}
              {scene.cast}
            </li>
          ))}
        </ul>
      </section>

      <section aria-labelledby="call-sheet-called">
        <h3 id="call-sheet-called">Called</h3>
        {people.length > 0 && (
          <table className="call-sheet__people">
            <thead>
              <tr>
                <th scope="col">Name</th>
                <th scope="col">Role</th>
                <th scope="col">Call</th>
                <th scope="col">Note</th>
                <th scope="col" aria-label="Remove" />
              </tr>
            </thead>
            <tbody>
              {people.map((person) => (
                <tr key={person.contactId}>
                  <th scope="row">{person.name}</th>
                  <td>{person.role}</td>
                  <td>
                    <CommitField
                      type="text"
                      aria-label={`Call time of ${person.name}`}
                      value={person.callTime}
                      maxLength={32}
                      onCommit={(callTime) => actions.setPerson(sheet, person.contactId, { callTime })}
                    />
                  </td>
                  <td>
                    <CommitField
                      type="text"
                      aria-label={`Note for ${person.name}`}
                      value={person.note}
                      placeholder="Pick up, wardrobe first…"
                      maxLength={200}
                      onCommit={(note) => actions.setPerson(sheet, person.contactId, { note })}
                    />
                  </td>
                  <td>
                    <button type="button" onClick={() => actions.removePerson(sheet, person.contactId, person.name)}>
                      Remove
                    </button>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
        {view.hasContacts ? (
          <select
            aria-label="Call someone"
            value=""
            disabled={callable.length === 0}
            title={callable.length === 0 ? 'Everyone in cast and crew is called.' : undefined}
            onChange={(event) => event.target.value && actions.callPerson(sheet, event.target.value)}
          >
            <option value="">Call someone…</option>
            {callable.map((contact) => (
              <option key={contact.id} value={contact.id}>
                {contact.label}
              </option>
            ))}
          </select>
        ) : (
          <p className="call-sheet__hint">Add cast and crew under Cast, crew &amp; places to call them here.</p>
        )}
      </section>

      <section aria-labelledby="call-sheet-notes">
        <h3 id="call-sheet-notes">Notes</h3>
        <CommitArea
          aria-labelledby="call-sheet-notes"
          value={sheet.notes ?? ''}
          placeholder="Parking, catering, safety notes…"
          maxLength={2000}
          rows={4}
          onCommit={(text) => actions.setField(sheet, 'notes', text)}
        />
      </section>
    </div>
  );
}
