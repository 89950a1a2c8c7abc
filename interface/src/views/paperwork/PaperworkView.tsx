import { useMemo, useRef, useState } from 'react';
import { useProduction } from '../../app/production/productionStore';
import { pictureId } from '../../app/production/pictureImport';
import type { Toast } from '../../app/shell/shellCommands';
import { useWorkspace } from '../../app/workspaceStore';
import type { Contact, Location, PaperworkItem } from '../../core/productionTypes';
import { CommitField } from '../breakdown/CommitField';
import { importPictures } from '../people/pictures';
import { paperworkActions, type PaperworkActions } from './paperworkActions';
import { keptPhotos, kindLabel, kindsPresent, paperworkKinds, paperworkMessages, paperworkStatuses, signedText } from './paperworkText';
import './paperwork.css';

export interface PaperworkViewProps {
  toast?: Toast;
  /** For those who may see the budget but not change it. */
  readOnly?: boolean;
}

/** Releases and permits: what the cast and locations need, what is due, and every item with its signed copy. */
export function PaperworkView({ toast, readOnly = false }: PaperworkViewProps) {
  const store = useWorkspace();
  const { production, budget } = useProduction();
  const actions = useMemo(() => paperworkActions(store, toast), [store, toast]);
  const [filter, setFilter] = useState<string>('all');
  const [opened, setOpened] = useState<string | null>(null);
  const items = budget.paperwork ?? [];
  // Both read the budget's paperwork and the production record: asked again whenever either moves.
  const proposed = useMemo(() => store.core.call('paperwork.propose', {}), [store, production, budget]);
  const due = useMemo(() => store.core.call('paperwork.due', {}), [store, production, budget]);
  const names = useMemo(() => {
    const byId = new Map<string, string>();
    for (const contact of (production.contacts as Contact[] | undefined) ?? []) byId.set(`c:${contact.id}`, contact.name);
    for (const location of (production.locations as Location[] | undefined) ?? []) byId.set(`l:${location.id}`, location.name);
    return byId;
  }, [production]);
  const kinds = kindsPresent(items);
  const active = kinds.some((kind) => kind.id === filter) ? filter : 'all';
  const shown = active === 'all' ? items : items.filter((item) => item.kind === active);

  return (
    <section className="paperwork" aria-label="Releases and permits">
      <header className="paperwork__head">
        <h2>Releases and permits</h2>
        <span className="paperwork__count">{signedText(items)}</span>
        {proposed.length > 0 && (
          <button type="button" disabled={readOnly} title={readOnly ? paperworkMessages.readOnly : undefined} onClick={actions.addProposed}>
            {paperworkMessages.propose(proposed.length)}
          </button>
        )}
        <button type="button" disabled={readOnly} title={readOnly ? paperworkMessages.readOnly : undefined} onClick={actions.add}>
          Add
        </button>
      </header>
      <p className="paperwork__hint">{paperworkMessages.hint}</p>
      {due.length > 0 && (
        <ul className="paperwork__due" aria-label="Needs attention">
          {due.map((one) => (
            <li key={one.id}>
              <strong>{one.title}</strong> {one.reason}
            </li>
          ))}
        </ul>
      )}
      {items.length === 0 ? (
        <p className="paperwork__empty">{paperworkMessages.empty}</p>
      ) : (
        <>
          <div className="paperwork__filters" role="group" aria-label="Show">
            {[{ id: 'all', label: 'All' }, ...kinds].map((kind) => (
              <button key={kind.id} type="button" className="chip" aria-pressed={active === kind.id} onClick={() => setFilter(kind.id)}>
                {kind.label}
              </button>
            ))}
          </div>
          <table className="paperwork__table">
            <thead>
              <tr>
                <th>Kind</th>
                <th>What or who</th>
                <th>Status</th>
                <th>Due</th>
                <th>Expires</th>
                <th>Signed copy</th>
                <th>Notes</th>
                <th />
              </tr>
            </thead>
            <tbody>
              {shown.map((item) => (
                <PaperworkRow
                  key={item.id}
                  item={item}
                  placeholder={names.get(item.contactId ? `c:${item.contactId}` : `l:${item.locationId ?? ''}`) || 'Who or what'}
                  actions={actions}
                  readOnly={readOnly}
                  onOpen={setOpened}
                />
              ))}
            </tbody>
          </table>
        </>
      )}
      {opened && (
        <div className="paperwork__viewer" role="dialog" aria-label="Signed copy" tabIndex={-1} onClick={() => setOpened(null)} onKeyDown={(event) => event.key === 'Escape' && setOpened(null)}>
          <img src={opened} alt="Signed copy" />
          <button type="button" onClick={() => setOpened(null)}>
            Close
          </button>
        </div>
      )}
    </section>
  );
}

interface RowProps {
  item: PaperworkItem;
  placeholder: string;
  actions: PaperworkActions;
  readOnly: boolean;
  onOpen(src: string): void;
}

function PaperworkRow({ item, placeholder, actions, readOnly, onOpen }: RowProps) {
  const store = useWorkspace();
  const fileInput = useRef<HTMLInputElement>(null);
  const [adding, setAdding] = useState(false);
  const change = (fields: Record<string, unknown>) => actions.change(item.id, fields);
  const photos = item.images ?? [];
  const name = item.title.trim() || kindLabel(item.kind);

  const addPhotos = async (files: File[]) => {
    setAdding(true);
    try {
      const added = (await importPictures(store.core, files, files.length)).map((src) => ({ id: pictureId(), src }));
      if (added.length > 0) change({ images: keptPhotos(photos, added) });
    } finally {
      setAdding(false);
    }
  };

  return (
    <tr data-testid="paperwork-item">
      <td>
        <select aria-label="Kind" value={item.kind} disabled={readOnly} onChange={(event) => change({ kind: event.target.value })}>
          {paperworkKinds.map((kind) => (
            <option key={kind.id} value={kind.id}>
              {kind.label}
            </option>
          ))}
        </select>
      </td>
      <td>
        <CommitField aria-label="What or who" value={item.title} placeholder={placeholder} maxLength={200} disabled={readOnly} onCommit={(title) => change({ title })} />
      </td>
      <td>
        <select aria-label="Status" value={item.status} disabled={readOnly} onChange={(event) => change({ status: event.target.value })}>
          {paperworkStatuses.map((status) => (
            <option key={status.id} value={status.id}>
              {status.label}
            </option>
          ))}
        </select>
      </td>
      <td>
        <DateField label="Due" value={item.due} disabled={readOnly} onCommit={(due) => change({ due })} />
      </td>
      <td>
        <DateField label="Expires" value={item.expires} disabled={readOnly} onCommit={(expires) => change({ expires })} />
      </td>
      <td className="paperwork__photos">
        {photos.map((photo) => (
          <button key={photo.id} type="button" className="paperwork__photo" title="Open this photo" onClick={() => onOpen(photo.src)}>
            <img src={photo.src} alt={photo.caption ?? `Signed copy of ${name}`} />
          </button>
        ))}
        {!readOnly && (
          <>
            <button type="button" disabled={adding} onClick={() => fileInput.current?.click()}>
              {adding ? 'Adding…' : 'Add photo'}
            </button>
            <input
              ref={fileInput}
              type="file"
              hidden
              multiple
              accept="image/png,image/jpeg,image/webp"
              data-testid="paperwork-photos"
              onChange={(event) => {
                const files = [...(event.target.files ?? [])];
                event.target.value = '';
                if (files.length > 0) void addPhotos(files);
              }}
            />
          </>
        )}
      </td>
      <td>
        <CommitField aria-label="Notes" value={item.notes ?? ''} maxLength={2000} disabled={readOnly} onCommit={(notes) => change({ notes })} />
      </td>
      <td>
        {!readOnly && (
          <button type="button" onClick={() => actions.remove(item.id, name)}>
            Remove
          </button>
        )}
      </td>
    </tr>
  );
}

/** A calendar date, changed as soon as a whole date is picked; clearing it removes the field. */
function DateField({ label, value, disabled, onCommit }: { label: string; value: string | undefined; disabled: boolean; onCommit(date: string): void }) {
  return (
    <input
      type="date"
      aria-label={label}
      value={value ?? ''}
      disabled={disabled}
      onChange={(event) => {
        if (event.target.value !== (value ?? '')) onCommit(event.target.value);
      }}
    />
  );
}
