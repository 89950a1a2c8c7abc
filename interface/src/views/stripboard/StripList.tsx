import { memo, useCallback, useLayoutEffect, useRef, useState, type DragEvent, type KeyboardEvent } from 'react';
import { dropIndex, stripColour, type StripRow } from './board';

/** The drag's data type: a strip's place on the board. */
export const stripDragType = 'application/x-quillane-strip';

/** The place on the board of the strip being dragged, if a strip is. */
export function draggedStrip(event: DragEvent): number | null {
  if (!event.dataTransfer.types.includes(stripDragType)) return null;
  const index = Number(event.dataTransfer.getData(stripDragType));
  return Number.isInteger(index) ? index : null;
}

export interface StripListProps {
  rows: StripRow[];
  sceneEighths: Map<string, string>;
  pickedSceneId: string | null;
  /** A strip to give the focus to once drawn, by key; a new object asks again. */
  focusRequest: { key: string } | null;
  onPick(sceneId: string): void;
  /** Answers whether the board changed. */
  onMove(from: number, to: number): boolean;
  onEndDay(index: number): void;
  onMergeDay(index: number): void;
  onSetDate(dayId: string, date: string): void;
}

interface StripHandlers {
  onKey(event: KeyboardEvent<HTMLLIElement>, row: StripRow): void;
  onDragStart(event: DragEvent<HTMLLIElement>, row: StripRow): void;
  onDragOver(event: DragEvent<HTMLElement>, index: number): void;
  onDrop(event: DragEvent<HTMLElement>, index: number): void;
  onDragEnd(): void;
  onPick(sceneId: string): void;
  onEndDay(index: number): void;
  onMergeDay(index: number): void;
  onSetDate(dayId: string, date: string): void;
}

/** The strips in board order: dragged, or moved with Alt and the arrow keys, one undoable step a move. */
export function StripList({ rows, sceneEighths, pickedSceneId, focusRequest, onPick, onMove, onEndDay, onMergeDay, onSetDate }: StripListProps) {
  const list = useRef<HTMLOListElement>(null);
  const [over, setOver] = useState<number | null>(null);
  const dragFrom = useRef<number | null>(null);
  const pendingFocus = useRef<string | null>(null);
  const latest = useRef({ rows, onMove, onPick, onEndDay, onMergeDay, onSetDate });
  latest.current = { rows, onMove, onPick, onEndDay, onMergeDay, onSetDate };

  const focusKey = useCallback((key: string) => {
    list.current?.querySelector<HTMLElement>(`[data-key="${CSS.escape(key)}"]`)?.focus();
  }, []);

  // A moved strip's element is taken out and put back, which loses the focus: give it back.
  useLayoutEffect(() => {
    if (pendingFocus.current === null) return;
    focusKey(pendingFocus.current);
    pendingFocus.current = null;
  });
  useLayoutEffect(() => {
    if (focusRequest) focusKey(focusRequest.key);
  }, [focusRequest, focusKey]);

  // Stable handlers, so a change to one strip draws that strip only.
  const handlers = useRef<StripHandlers>({
    onKey(event, row) {
      if (event.target !== event.currentTarget) return;
      const { rows: current, onMove: move, onPick: pick } = latest.current;
      if ((event.key === 'ArrowUp' || event.key === 'ArrowDown') && event.altKey) {
        event.preventDefault();
        const to = row.index + (event.key === 'ArrowUp' ? -1 : 1);
        if (to < 0 || to >= current.length) return;
        pendingFocus.current = row.key;
        if (!move(row.index, to)) pendingFocus.current = null;
      } else if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
        event.preventDefault();
        const next = current[row.index + (event.key === 'ArrowUp' ? -1 : 1)];
        if (next) focusKey(next.key);
      } else if ((event.key === 'Enter' || event.key === ' ') && row.strip.kind === 'scene') {
        event.preventDefault();
        pick(row.strip.sceneId);
      }
    },
    onDragStart(event, row) {
      dragFrom.current = row.index;
      event.dataTransfer.effectAllowed = 'move';
      event.dataTransfer.setData(stripDragType, String(row.index));
    },
    onDragOver(event, index) {
      if (dragFrom.current === null && !event.dataTransfer.types.includes(stripDragType)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'move';
      setOver(index);
    },
    onDrop(event, index) {
      const from = draggedStrip(event) ?? dragFrom.current;
      event.preventDefault();
      dragFrom.current = null;
      setOver(null);
      if (from === null) return;
      const { rows: current, onMove: move } = latest.current;
      // The end zone stands one place past the last strip.
      const to = index >= current.length ? current.length - 1 : dropIndex(from, index);
      if (to !== from) move(from, to);
    },
    onDragEnd() {
      dragFrom.current = null;
      setOver(null);
    },
    onPick: (sceneId) => latest.current.onPick(sceneId),
    onEndDay: (index) => latest.current.onEndDay(index),
    onMergeDay: (index) => latest.current.onMergeDay(index),
    onSetDate: (dayId, date) => latest.current.onSetDate(dayId, date),
  }).current;

  return (
    <ol className="strips" ref={list} aria-label="Strips" data-testid="strips">
      {rows.map((row) => (
        <StripItem
          key={row.key}
          row={row}
          pages={row.strip.kind === 'scene' ? sceneEighths.get(row.strip.sceneId) : undefined}
          picked={row.strip.kind === 'scene' && row.strip.sceneId === pickedSceneId}
          dropBefore={over === row.index}
          handlers={handlers}
        />
      ))}
      <li
        className={over === rows.length ? 'strips__end strips__end--over' : 'strips__end'}
        data-testid="strips-end"
        onDragOver={(event) => handlers.onDragOver(event, rows.length)}
        onDragLeave={() => setOver(null)}
        onDrop={(event) => handlers.onDrop(event, rows.length)}
      >
        Drop here to put a strip last
      </li>
    </ol>
  );
}

interface StripItemProps {
  row: StripRow;
  pages: string | undefined;
  picked: boolean;
  dropBefore: boolean;
  handlers: StripHandlers;
}

const StripItem = memo(function StripItem({ row, pages, picked, dropBefore, handlers }: StripItemProps) {
  const { strip, index } = row;
  const classes = ['strip', `strip--${strip.kind}`];
  if (strip.kind === 'scene') classes.push(stripColour(row.scene));
  if (picked) classes.push('strip--picked');
  if (dropBefore) classes.push('strip--drop-before');
  const common = {
    className: classes.join(' '),
    'data-key': row.key,
    'data-index': index,
    tabIndex: 0,
    draggable: true,
    onKeyDown: (event: KeyboardEvent<HTMLLIElement>) => handlers.onKey(event, row),
    onDragStart: (event: DragEvent<HTMLLIElement>) => handlers.onDragStart(event, row),
    onDragOver: (event: DragEvent<HTMLLIElement>) => handlers.onDragOver(event, index),
    onDrop: (event: DragEvent<HTMLLIElement>) => handlers.onDrop(event, index),
    onDragEnd: handlers.onDragEnd,
  };
  const heading = row.startsUnscheduled ? (
    <li className="strips__unscheduled" role="presentation">
      <h3>Not scheduled yet</h3>
    </li>
  ) : null;

  if (strip.kind === 'day_break') {
    const label = row.day?.label ?? '';
    return (
      <>
        {heading}
        <li {...common} aria-label={`End of ${label}`} data-day={strip.dayId}>
          <span className="strip__end-of">End of {label}</span>
          <span className="strip__pages">{row.day?.pages ?? '0'} pgs</span>
          <DateBox label={`Date of ${label}`} date={row.day?.date ?? ''} onCommit={(date) => handlers.onSetDate(strip.dayId, date)} />
          <button type="button" title="Remove this day break; its scenes join the next day" onClick={() => handlers.onMergeDay(index)}>
            Merge with next day
          </button>
        </li>
      </>
    );
  }
  if (strip.kind === 'banner') {
    return (
      <>
        {heading}
        <li {...common}>
          <span className="strip__banner">{strip.text}</span>
        </li>
      </>
    );
  }
  const scene = row.scene;
  return (
    <>
      {heading}
      <li
        {...common}
        aria-label={`Scene ${row.number ?? ''}`}
        aria-current={picked ? 'true' : undefined}
        data-scene={strip.sceneId}
        onClick={(event) => {
          if (!(event.target as HTMLElement).closest('button, input')) handlers.onPick(strip.sceneId);
        }}
      >
        <span className="strip__number">{row.number ?? ''}</span>
        <span className="strip__setting">{scene?.setting === 'UNKNOWN' ? '' : scene?.setting}</span>
        <span className="strip__location">{scene ? (scene.location ?? scene.heading) : 'Not in the script'}</span>
        <span className="strip__time">{scene?.time ?? ''}</span>
        <span className="strip__pages">{pages ?? ''}</span>
        <span className="strip__cast">{scene?.speaking.join(', ')}</span>
        <button type="button" title="End the shoot day after this scene" onClick={() => handlers.onEndDay(index)}>
          End day here
        </button>
      </li>
    </>
  );
});

/**
 * A day's date box. Typing a date passes through dates nobody means (year 0002 on the way to 2026),
 * so the date is stored when the box is left or Enter is pressed, as one change.
 */
function DateBox({ label, date, onCommit }: { label: string; date: string; onCommit(date: string): void }) {
  const [draft, setDraft] = useState(date);
  const [stored, setStored] = useState(date);
  if (stored !== date) {
    setStored(date);
    setDraft(date);
  }
  const commit = () => {
    if (draft !== date) onCommit(draft);
  };
  return (
    <input
      type="date"
      className="strip__date"
      aria-label={label}
      value={draft}
      onChange={(event) => setDraft(event.target.value)}
      onBlur={commit}
      onKeyDown={(event) => {
        if (event.key === 'Enter') commit();
      }}
    />
  );
}
