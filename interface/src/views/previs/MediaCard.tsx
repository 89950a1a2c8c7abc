import type { MediaEntry } from '../../core/postTypes';
import type { SceneEntry } from '../../core/productionTypes';
import { MediaPreview } from '../../app/previs/MediaPreview';
import type { PrevisBoard } from '../../app/previs/previsBoard';
import { CommitArea } from '../breakdown/CommitField';
import { sceneLabel } from '../breakdown/breakdownText';

export const mediaCategories: ReadonlyArray<readonly [string, string]> = [
  ['previs', 'Previs'],
  ['animatic', 'Animatic'],
  ['storyboard', 'Storyboard'],
  ['lookbook', 'Lookbook'],
  ['location', 'Location photo'],
  ['reference', 'Reference'],
  ['other', 'Other'],
];

interface CardProps {
  board: PrevisBoard;
  entry: MediaEntry;
  /** The scene it is filed under, '' for the whole project. */
  filed: string;
  scenes: readonly SceneEntry[];
}

/** One uploaded file: its preview, name, category, scene, notes and Remove. */
export function MediaCard({ board, entry, filed, scenes }: CardProps) {
  const refile = (changes: { category?: string; sceneId?: string | null; notes?: string | null }) =>
    board.change('previs.updateMedia', { id: entry.id, changes });
  return (
    <article className="media-card" data-testid="media-card" aria-label={entry.name}>
      <MediaPreview board={board} entry={entry} />
      <p className="media-card__name" title={entry.name}>
        {entry.name}
      </p>
      <div className="media-card__fields">
        <select aria-label="Category" value={entry.category} onChange={(event) => refile({ category: event.target.value })}>
          {mediaCategories.map(([id, label]) => (
            <option key={id} value={id}>
              {label}
            </option>
          ))}
        </select>
        <select aria-label="Scene" value={filed} onChange={(event) => refile({ sceneId: event.target.value || null })}>
          <option value="">Whole project</option>
          {scenes.map((scene, index) => (
            <option key={scene.id} value={scene.id}>
              {sceneLabel(scene, index)}
            </option>
          ))}
        </select>
      </div>
      <CommitArea aria-label="Notes" placeholder="Notes" rows={2} maxLength={4000} value={entry.notes ?? ''} onCommit={(notes) => refile({ notes: notes || null })} />
      <button type="button" className="media-card__remove" onClick={() => void board.removeMedia(entry.id)}>
        Remove
      </button>
    </article>
  );
}
