import { useState } from 'react';
import { useProduction, useProductionStore } from '../../app/production/productionStore';
import type { Toast } from '../../app/shell/shellCommands';
import type { CastingPart } from '../../core/core';
import type { Candidate } from '../../core/productionTypes';
import type { Host } from '../../platform/host';
import { offerDownload } from '../../platform/download';
import { usePeopleActions } from '../people/peopleActions';
import { scenesText } from '../people/peopleText';
import { CandidateCard } from './CandidateCard';
import { ShowMore, useShownCount } from '../people/ShowMore';
import '../people/people.css';

export interface CastingViewProps {
  host: Host;
  toast?: Toast;
}

const cardsAtOnce = 60;

/** What a part's entry in the list says beside its name. */
export function partSummary(part: CastingPart, byId: ReadonlyMap<string, Candidate>): string {
  const cast = part.castId ? byId.get(part.castId) : undefined;
  if (cast) return cast.name.trim() || 'Cast';
  if (part.candidateIds.length > 0) return `${part.candidateIds.length} up for it`;
  return scenesText(part.scenes);
}

/** The Casting place: the speaking parts, who is up for each, their auditions, and who is cast. */
export function CastingView({ host, toast }: CastingViewProps) {
  const { production } = useProduction();
  const records = useProductionStore();
  const actions = usePeopleActions(toast);
  const [pickedName, setPickedName] = useState<string | null>(null);
  const [another, setAnother] = useState('');
  const [added, setAdded] = useState<string | null>(null);
  const [shown, showMore] = useShownCount(cardsAtOnce);
  const parts = records.query('casting.parts', {}, { settled: true });
  const candidates = (production.candidates ?? []) as Candidate[];
  const byId = new Map(candidates.map((candidate) => [candidate.id, candidate]));
  const picked = parts.find((part) => part.name === pickedName) ?? parts[0] ?? null;
  // Someone just added is drawn, wherever the list ends.
  const addedAt = picked && added ? picked.candidateIds.indexOf(added) : -1;
  const anyAudition = candidates.some((candidate) => candidate.audition);

  const addCandidate = (part: string) => {
    const change = actions.run('casting.addCandidate', { part });
    if (!change) return null;
    setAdded(change.id);
    return (change.production.candidates as Candidate[] | undefined)?.find((candidate) => candidate.id === change.id) ?? null;
  };
  const exportSchedule = () => {
    const csv = actions.run('casting.auditionCsv', {});
    if (csv) offerDownload(csv.fileName, 'text/csv;charset=utf-8', csv.text);
  };

  return (
    <section className="casting-place" data-testid="casting" aria-label="Casting">
      <nav className="casting-place__parts" aria-label="Parts">
        <ul>
          {parts.map((part) => (
            <li key={part.name}>
              <button
                type="button"
                aria-current={part.name === picked?.name ? 'true' : undefined}
                onClick={() => setPickedName(part.name)}
                data-testid="part"
              >
                <span className="casting-place__part-name">{part.name}</span>
                <span className="casting-place__part-note">{partSummary(part, byId)}</span>
              </button>
            </li>
          ))}
        </ul>
        <form
          onSubmit={(event) => {
            event.preventDefault();
            const made = another.trim() ? addCandidate(another) : null;
            if (made) {
              setPickedName(made.role);
              setAnother('');
            }
          }}
        >
          <input
            aria-label="Another part (non-speaking)"
            placeholder="Another part (non-speaking)"
            maxLength={80}
            value={another}
            onChange={(event) => setAnother(event.target.value)}
          />
        </form>
      </nav>
      <div className="casting-place__part">
        <header className="people-place__bar">
          <h2>{picked?.name ?? 'Casting'}</h2>
          {picked && <span className="people-place__quiet">{picked.scenes > 0 ? scenesText(picked.scenes) : 'Not speaking in the script'}</span>}
          <button
            type="button"
            disabled={!anyAudition}
            title={anyAudition ? 'Everyone with an audition time, in time order, as a spreadsheet' : 'Give someone an audition time first'}
            onClick={exportSchedule}
          >
            Audition schedule
          </button>
          {picked && (
            <button type="button" onClick={() => addCandidate(picked.name)}>
              Add someone
            </button>
          )}
        </header>
        {!picked ? (
          <p className="people-place__empty">Parts appear here as characters speak in the script.</p>
        ) : picked.candidateIds.length === 0 ? (
          <p className="people-place__empty">
            No one up for {picked.name} yet. Add the people you're seeing, their audition times and what you thought.
          </p>
        ) : (
          <>
            <div className="casting-place__cards" data-testid="candidates">
              {picked.candidateIds.slice(0, Math.max(shown, addedAt + 1)).map((id) => {
                const candidate = byId.get(id);
                return candidate ? <CandidateCard key={id} candidate={candidate} host={host} actions={actions} focus={id === added} /> : null;
              })}
            </div>
            <ShowMore total={picked.candidateIds.length} shown={Math.max(shown, addedAt + 1)} step={cardsAtOnce} onMore={showMore} />
          </>
        )}
      </div>
    </section>
  );
}
