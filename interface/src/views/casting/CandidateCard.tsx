import { useRef, useState } from 'react';
import { raiseNotice } from '../../app/feedback/notices';
import { useWorkspace } from '../../app/workspaceStore';
import type { Candidate } from '../../core/productionTypes';
import type { Host } from '../../platform/host';
import { CommitArea, CommitField } from '../breakdown/CommitField';
import type { PeopleActions } from '../people/peopleActions';
import { candidateStatuses, reelLink } from '../people/peopleText';
import { importPictures } from '../people/pictures';

export interface CandidateCardProps {
  candidate: Candidate;
  host: Host;
  actions: PeopleActions;
  /** Just added: the name field takes the caret. */
  focus: boolean;
}

const stars = [1, 2, 3, 4, 5];

/** One person up for a part: headshot, rating, status, audition, contacts, reel, notes. */
export function CandidateCard({ candidate, host, actions, focus }: CandidateCardProps) {
  const store = useWorkspace();
  const fileInput = useRef<HTMLInputElement>(null);
  const [adding, setAdding] = useState(false);
  const update = (fields: Record<string, unknown>) => actions.update('candidates', candidate.id, fields);
  const reel = reelLink(candidate.reel);
  const who = candidate.name.trim() || 'Someone';

  const addHeadshot = async (file: File) => {
    setAdding(true);
    try {
      const [photo] = await importPictures(store.core, [file], 1);
      if (photo) update({ photo });
    } finally {
      setAdding(false);
    }
  };
  const openReel = (url: string) => {
    host.invoke('plugin:opener|open_url', { url }).catch((error: unknown) => raiseNotice(error instanceof Error ? error.message : String(error)));
  };
  const text = (field: 'agent' | 'phone' | 'email' | 'reel', label: string, type = 'text') => (
    <label>
      {label}
      <CommitField type={type} maxLength={200} value={candidate[field] ?? ''} onCommit={(value) => update({ [field]: value.trim() ? value : null })} />
    </label>
  );

  return (
    <article className="candidate-card" data-testid="candidate" data-id={candidate.id} aria-label={who}>
      <button
        type="button"
        className="candidate-card__headshot"
        disabled={adding}
        title={candidate.photo ? 'Choose another headshot' : undefined}
        onClick={() => fileInput.current?.click()}
      >
        {candidate.photo ? <img src={candidate.photo} alt={`${who}'s headshot`} /> : adding ? 'Adding…' : 'Add a headshot'}
      </button>
      <input
        ref={fileInput}
        type="file"
        hidden
        accept="image/png,image/jpeg,image/webp,image/heic"
        data-testid="headshot-file"
        onChange={(event) => {
          const file = event.target.files?.[0];
          event.target.value = '';
          if (file) void addHeadshot(file);
        }}
      />
      <div className="candidate-card__fields">
        <CommitField
          className="candidate-card__name"
          aria-label="Name"
          placeholder="Name"
          maxLength={200}
          autoFocus={focus}
          value={candidate.name}
          onCommit={(name) => update({ name })}
        />
        <div className="candidate-card__rating" role="group" aria-label="Rating">
          {stars.map((n) => (
            <button
              key={n}
              type="button"
              className="link-button"
              title={`${n} of 5`}
              aria-label={`${n} of 5`}
              aria-pressed={candidate.rating === n}
              onClick={() => update({ rating: candidate.rating === n ? null : n })}
            >
              {candidate.rating !== undefined && n <= candidate.rating ? '★' : '☆'}
            </button>
          ))}
        </div>
        <label>
          Status
          <select
            value={candidate.status}
            onChange={(event) => {
              if (event.target.value === 'cast') actions.castAs(candidate.id);
              else update({ status: event.target.value });
            }}
          >
            {candidateStatuses.map((status) => (
              <option key={status.value} value={status.value}>
                {status.label}
              </option>
            ))}
          </select>
        </label>
        <AuditionField value={candidate.audition ?? ''} onCommit={(audition) => update({ audition: audition || null })} />
        {text('agent', 'Agent')}
        {text('phone', 'Phone', 'tel')}
        {text('email', 'Email', 'email')}
        {text('reel', 'Reel or self-tape link', 'url')}
        {reel && (
          <a
            className="candidate-card__reel"
            href={reel}
            target="_blank"
            rel="noopener noreferrer"
            onClick={(event) => {
              if (!host.inside) return;
              event.preventDefault();
              openReel(reel);
            }}
          >
            Watch the reel
          </a>
        )}
        <label>
          Notes
          <CommitArea rows={3} maxLength={2000} value={candidate.notes ?? ''} onCommit={(notes) => update({ notes: notes.trim() ? notes : null })} />
        </label>
        <div className="candidate-card__actions">
          {candidate.status !== 'cast' && (
            <button type="button" onClick={() => actions.castAs(candidate.id)}>
              Cast as {candidate.role}
            </button>
          )}
          <button
            type="button"
            className="link-button"
            onClick={() => actions.remove('candidates', candidate.id, `${who} removed from ${candidate.role}.`)}
          >
            Remove
          </button>
        </div>
      </div>
    </article>
  );
}

/**
 * The audition's local date and time, kept to the minute. Taken when the field is left: while a time
 * is typed the field already holds complete but unmeant values.
 */
function AuditionField({ value, onCommit }: { value: string; onCommit(value: string): void }) {
  const [draft, setDraft] = useState<string | null>(null);
  const take = () => {
    if (draft !== null && draft.slice(0, 16) !== value) onCommit(draft.slice(0, 16));
    setDraft(null);
  };
  return (
    <label>
      Audition
      <input
        type="datetime-local"
        step={60}
        value={draft ?? value}
        onChange={(event) => setDraft(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') take();
        }}
        onBlur={take}
      />
    </label>
  );
}
