import { useMemo, useRef, useState, type DragEvent } from 'react';
import type { Started } from '../../app/startup';
import { countBy, counted, PrevisBoard, usePrevisRecord } from '../../app/previs/previsBoard';
import { usePartVersion, useWorkspace } from '../../app/workspaceStore';
import { sceneLabel } from '../breakdown/breakdownText';
import { StoryboardPanel } from './StoryboardPanel';
import '../../app/previs/previs.css';

/** The Storyboards place: a board of panels for each scene, with their running time. */
export function StoryboardsView({ started }: { started: Started }) {
  const store = useWorkspace();
  usePartVersion('document');
  const { planning } = started.project;
  const board = useMemo(() => new PrevisBoard(started.core, planning, started.media), [started, planning]);
  const record = usePrevisRecord(planning);
  const [picked, setPicked] = useState<string | null>(null);
  const chooser = useRef<HTMLInputElement>(null);
  const scenes = store.query('document', 'production.scenes', {});

  if (scenes.length === 0) {
    return (
      <section className="previs-place previs-place--empty" data-testid="storyboards" aria-label="Storyboards">
        <p>Add a scene heading to start a storyboard.</p>
      </section>
    );
  }

  const scene = scenes.find((entry) => entry.id === picked) ?? scenes[0];
  const panelCounts = countBy(record.frames, (frame) => frame.sceneId);
  const frames = started.core.call('previs.framesOf', { previs: record, sceneId: scene.id });
  const media = new Map(record.media.map((entry) => [entry.id, entry]));
  const addImages = (files: FileList | null) => {
    if (files && files.length > 0) void board.addPanels([...files], scene.id);
  };
  const dropped = (event: DragEvent) => {
    event.preventDefault();
    addImages(event.dataTransfer.files);
  };

  return (
    <section className="previs-place" data-testid="storyboards" aria-label="Storyboards">
      <nav className="previs-place__scenes" aria-label="Scenes">
        <h3>Scenes</h3>
        <ul>
          {scenes.map((entry, index) => (
            <li key={entry.id}>
              <button type="button" aria-current={entry.id === scene.id ? 'true' : undefined} onClick={() => setPicked(entry.id)}>
                <span className="previs-place__scene-name">{sceneLabel(entry, index)}</span>
                <span className="previs-place__quiet">{counted(panelCounts.get(entry.id) ?? 0, 'panel')}</span>
              </button>
            </li>
          ))}
        </ul>
      </nav>
      <div className="previs-place__board" data-testid="storyboard-board" onDragOver={(event) => event.preventDefault()} onDrop={dropped}>
        <header className="previs-place__bar">
          <h2>{sceneLabel(scene, scenes.indexOf(scene))}</h2>
          <span data-testid="storyboard-summary">
            {counted(frames.length, 'panel')} · animatic {board.runningTime(scene.id)}
          </span>
          <button type="button" onClick={() => board.change('previs.addFrame', { sceneId: scene.id, fields: { shotSize: 'WS' } })}>
            + Blank panel
          </button>
          <button type="button" onClick={() => chooser.current?.click()}>
            Upload panels
          </button>
          <input
            ref={chooser}
            type="file"
            accept="image/*"
            multiple
            hidden
            data-testid="upload-panels"
            onChange={(event) => {
              addImages(event.target.files);
              event.target.value = '';
            }}
          />
        </header>
        <p className="previs-place__hint">Drop drawings or frame grabs anywhere on the board. Each image becomes a panel.</p>
        <div className="previs-place__panels">
          {frames.map((frame, position) => (
            <StoryboardPanel key={frame.id} board={board} frame={frame} position={position} count={frames.length} media={media} />
          ))}
        </div>
      </div>
    </section>
  );
}
