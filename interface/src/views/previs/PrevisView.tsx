import { useMemo, useRef, useState, type DragEvent } from 'react';
import type { Started } from '../../app/startup';
import { countBy, counted, filedUnder, PrevisBoard, usePrevisRecord } from '../../app/previs/previsBoard';
import { usePartVersion, useWorkspace } from '../../app/workspaceStore';
import { sceneLabel } from '../breakdown/breakdownText';
import { MediaCard, mediaCategories } from './MediaCard';
import '../../app/previs/previs.css';

/** The Previs and references place: uploaded files filed under a scene or the whole project. */
export function PrevisView({ started }: { started: Started }) {
  const store = useWorkspace();
  usePartVersion('document');
  const { planning } = started.project;
  const board = useMemo(() => new PrevisBoard(started.core, planning, started.media), [started, planning]);
  const record = usePrevisRecord(planning);
  const [picked, setPicked] = useState('');
  const [category, setCategory] = useState('previs');
  const [over, setOver] = useState(false);
  const chooser = useRef<HTMLInputElement>(null);
  const scenes = store.query('document', 'production.scenes', {});
  const sceneIds = new Set(scenes.map((scene) => scene.id));
  const chosen = sceneIds.has(picked) ? picked : '';
  const fileCounts = countBy(record.media, (entry) => filedUnder(entry, sceneIds));
  const shown = record.media.filter((entry) => filedUnder(entry, sceneIds) === chosen);
  const upload = async (files: FileList | null) => {
    for (const file of files ? [...files] : []) await board.upload(file, { category, sceneId: chosen || undefined });
  };
  const dropped = (event: DragEvent) => {
    event.preventDefault();
    setOver(false);
    void upload(event.dataTransfer.files);
  };
  const places = [{ id: '', label: 'Whole project' }, ...scenes.map((scene, index) => ({ id: scene.id, label: sceneLabel(scene, index) }))];

  return (
    <section className="previs-place" data-testid="previs" aria-label="Previs and references">
      <nav className="previs-place__scenes" aria-label="Filed under">
        <ul>
          {places.map((place) => (
            <li key={place.id}>
              <button type="button" aria-current={place.id === chosen ? 'true' : undefined} onClick={() => setPicked(place.id)}>
                <span className="previs-place__scene-name">{place.label}</span>
                <span className="previs-place__quiet">{counted(fileCounts.get(place.id) ?? 0, 'file')}</span>
              </button>
            </li>
          ))}
        </ul>
      </nav>
      <div className="previs-place__board">
        <header className="previs-place__bar">
          <h2>{places.find((place) => place.id === chosen)?.label}</h2>
          <label>
            Upload as{' '}
            <select value={category} onChange={(event) => setCategory(event.target.value)}>
              {mediaCategories.map(([id, label]) => (
                <option key={id} value={id}>
                  {label}
                </option>
              ))}
            </select>
          </label>
        </header>
        <button
          type="button"
          className={`previs-place__drop${over ? ' previs-place__drop--over' : ''}`}
          data-testid="previs-drop"
          onClick={() => chooser.current?.click()}
          onDragOver={(event) => {
            event.preventDefault();
            setOver(true);
          }}
          onDragLeave={() => setOver(false)}
          onDrop={dropped}
        >
          <strong>Drop any file here, or click to upload</strong>
          <span>Animatics, previs renders, 3D blocking, lookbooks, location photos, PDFs, temp audio</span>
        </button>
        <input
          ref={chooser}
          type="file"
          multiple
          hidden
          onChange={(event) => {
            void upload(event.target.files);
            event.target.value = '';
          }}
        />
        {shown.length === 0 ? (
          <p className="previs-place__empty">Nothing uploaded here yet.</p>
        ) : (
          <div className="previs-place__cards">
            {shown.map((entry) => (
              <MediaCard key={entry.id} board={board} entry={entry} filed={chosen} scenes={scenes} />
            ))}
          </div>
        )}
      </div>
    </section>
  );
}
