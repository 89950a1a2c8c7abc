import { useRef, type DragEvent } from 'react';
import type { Frame, MediaEntry } from '../../core/postTypes';
import type { PrevisBoard } from '../../app/previs/previsBoard';
import { useStoredFile } from '../../app/previs/useStoredFile';
import { raiseNotice } from '../../app/feedback/notices';
import { CommitField } from '../breakdown/CommitField';

export const shotSizes = ['EWS', 'WS', 'MS', 'MCU', 'CU', 'ECU', 'INSERT', 'OTS', 'POV', 'TWO SHOT'];
export const cameraMoves = ['static', 'pan', 'tilt', 'dolly', 'track', 'crane', 'handheld', 'steadicam', 'drone'];

export const badSeconds = 'Seconds are a number of 0 or more, in steps of half a second.';

/** What the seconds field's text sets: a number, null to clear it, or undefined when it can't be read. */
export function secondsOf(text: string): number | null | undefined {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  const seconds = Number(trimmed);
  return Number.isFinite(seconds) && seconds >= 0 && seconds <= 86_400 ? seconds : undefined;
}

function PanelImage({ board, entry }: { board: PrevisBoard; entry: MediaEntry | undefined }) {
  const file = useStoredFile(board, entry);
  if (!entry) return <span className="panel__quiet">Drop or click to add an image</span>;
  if (file.kind === 'loading') return null;
  if (file.kind === 'missing') return <span className="panel__quiet">Image not on this device</span>;
  if (file.kind !== 'image' || !file.url) return <span className="panel__quiet">This file can't be shown as a picture</span>;
  return <img src={file.url} alt={entry.name} />;
}

interface PanelProps {
  board: PrevisBoard;
  frame: Frame;
  position: number;
  count: number;
  media: ReadonlyMap<string, MediaEntry>;
}

/** One storyboard panel: its picture, shot size, move, timing, caption and camera notes. */
export function StoryboardPanel({ board, frame, position, count, media }: PanelProps) {
  const chooser = useRef<HTMLInputElement>(null);
  const update = (changes: Record<string, unknown>) => board.change('previs.updateFrame', { id: frame.id, changes });
  const replace = (files: FileList | null) => {
    const image = files?.[0];
    if (image) void board.replaceImage(frame.id, frame.sceneId, image);
  };
  const dropped = (event: DragEvent) => {
    event.preventDefault();
    event.stopPropagation();
    replace(event.dataTransfer.files);
  };
  return (
    <article className="panel" data-testid="panel" aria-label={`Panel ${position + 1}`}>
      <header className="panel__head">
        <span className="panel__number">{position + 1}</span>
        <button type="button" aria-label="Move earlier" disabled={position === 0} onClick={() => board.change('previs.moveFrame', { id: frame.id, position: position - 1 })}>
          ←
        </button>
        <button type="button" aria-label="Move later" disabled={position === count - 1} onClick={() => board.change('previs.moveFrame', { id: frame.id, position: position + 1 })}>
          →
        </button>
        <button type="button" className="panel__delete" onClick={() => board.change('previs.removeFrame', { id: frame.id })}>
          Delete
        </button>
      </header>
      <button
        type="button"
        className="panel__image"
        title="Drop an image here, or click to choose one"
        onClick={() => chooser.current?.click()}
        onDragOver={(event) => event.preventDefault()}
        onDrop={dropped}
      >
        <PanelImage board={board} entry={frame.assetId ? media.get(frame.assetId) : undefined} />
      </button>
      <input
        ref={chooser}
        type="file"
        accept="image/*"
        hidden
        onChange={(event) => {
          replace(event.target.files);
          event.target.value = '';
        }}
      />
      <div className="panel__fields">
        <select aria-label="Shot size" value={frame.shotSize ?? ''} onChange={(event) => update({ shotSize: event.target.value || null })}>
          <option value="">Size</option>
          {shotSizes.map((size) => (
            <option key={size}>{size}</option>
          ))}
        </select>
        <select aria-label="Camera move" value={frame.movement ?? ''} onChange={(event) => update({ movement: event.target.value || null })}>
          <option value="">Move</option>
          {cameraMoves.map((move) => (
            <option key={move}>{move}</option>
          ))}
        </select>
        <CommitField
          aria-label="Seconds"
          type="number"
          min={0}
          step={0.5}
          placeholder="2s"
          className="panel__seconds"
          value={frame.seconds === undefined ? '' : String(frame.seconds)}
          onCommit={(text) => {
            const seconds = secondsOf(text);
            if (seconds === undefined) raiseNotice(badSeconds);
            else update({ seconds });
          }}
        />
      </div>
      <CommitField aria-label="Caption" placeholder="Action / caption" maxLength={2000} value={frame.caption ?? ''} onCommit={(caption) => update({ caption })} />
      <CommitField
        aria-label="Camera notes"
        placeholder="Camera, lens, blocking"
        maxLength={2000}
        value={frame.cameraNotes ?? ''}
        onCommit={(cameraNotes) => update({ cameraNotes: cameraNotes || null })}
      />
    </article>
  );
}
