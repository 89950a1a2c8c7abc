import { useMemo, useState, type DragEvent } from 'react';
import type { ScheduledDay } from '../../core/productionTypes';
import type { Started } from '../../app/startup';
import { writerName } from '../../app/project/writerName';
import { currentDocument } from '../../app/shell/scriptFacts';
import type { Toast } from '../../app/shell/shellCommands';
import { useEscape } from '../../app/shell/useEscape';
import type { ViewId } from '../../app/shell/views';
import { useWorkspace } from '../../app/workspaceStore';
import { boardActions } from './boardActions';
import { dayCountText, dropIndex } from './board';
import { ChangePanel, useMailOpener } from './ChangePanel';
import { ConflictsNote } from './ConflictsNote';
import { DayOutOfDaysTable } from './DayOutOfDaysTable';
import { DaysAtAGlance } from './DaysAtAGlance';
import { SceneInspector } from './SceneInspector';
import { SignOff } from './SignOff';
import { draggedStrip, StripList } from './StripList';
import { useStripboard } from './useStripboard';
import './stripboard.css';

export interface StripboardViewProps {
  started: Pick<Started, 'host' | 'project'>;
  toast?: Toast;
  onShowInScript(blockId: string): void;
  onShowView(id: ViewId): void;
}

/** The Stripboard place: the scenes in shooting order, cut into shoot days. */
export function StripboardView({ started, toast, onShowInScript, onShowView }: StripboardViewProps) {
  const store = useWorkspace();
  const board = useStripboard();
  const actions = useMemo(() => boardActions(store, toast), [store, toast]);
  const [pickedId, setPickedId] = useState<string | null>(null);
  const [focusRequest, setFocusRequest] = useState<{ key: string } | null>(null);
  const [asking, setAsking] = useState(false);
  const { host, project } = started;
  const openMail = useMailOpener(host);

  if (!board.schedule) {
    return (
      <section className="stripboard stripboard--empty" data-testid="stripboard" aria-label="Stripboard">
        <h2>Stripboard</h2>
        <p>
          Start from a first pass built from the script: grouped by location, interiors before exteriors, day before night, about five pages a
          day. Then drag strips to shape it.
        </p>
        <button
          type="button"
          disabled={board.scenes.length === 0}
          title={board.scenes.length === 0 ? 'The draft is built from the scenes of the script: write a scene heading first.' : undefined}
          onClick={actions.draft}
        >
          Draft a schedule from the script
        </button>
      </section>
    );
  }

  const { rows, days, scenes, conflicts } = board;
  const picked = scenes.find((scene) => scene.id === pickedId) ?? null;
  const pickedRow = picked ? rows.find((row) => row.strip.kind === 'scene' && row.strip.sceneId === picked.id) : undefined;
  const signer = writerName(project.entries, currentDocument(store).titlePage);

  const focusDay = (day: ScheduledDay) => {
    const first = rows.find((row) => row.day?.id === day.id);
    if (first) setFocusRequest({ key: first.key });
  };
  const dropOnDay = (event: DragEvent, day: ScheduledDay) => {
    const from = draggedStrip(event);
    const breakRow = rows.find((row) => row.strip.kind === 'day_break' && row.strip.dayId === day.id);
    event.preventDefault();
    if (from === null || !breakRow) return;
    const to = dropIndex(from, breakRow.index);
    if (to !== from) actions.move(from, to);
  };

  return (
    <section className="stripboard" data-testid="stripboard" aria-label="Stripboard">
      <header className="stripboard__bar">
        <h2>Stripboard</h2>
        <span className="stripboard__count" data-testid="day-count">
          {dayCountText(days.length, board.unscheduled.length)}
        </span>
        <SignOff
          subject="schedule"
          latest={board.approval}
          name={signer}
          onSignOff={() => actions.signOff(signer)}
        />
        <span className="stripboard__redraft">
          <button type="button" aria-expanded={asking} onClick={() => setAsking(!asking)}>
            Redraft from script
          </button>
          {asking && (
            <RedraftQuestion
              onKeep={() => setAsking(false)}
              onStartOver={() => {
                setAsking(false);
                setPickedId(null);
                actions.draft();
              }}
            />
          )}
        </span>
        <button type="button" onClick={() => onShowView('callsheets')}>
          Make call sheets
        </button>
      </header>
      <ConflictsNote conflicts={conflicts} />
      <ChangePanel
        tracking={board.tracking}
        changes={board.changes}
        contacts={board.contacts}
        title={board.title}
        onTrack={actions.track}
        onTold={actions.told}
        openMail={openMail}
      />
      <DaysAtAGlance days={days} onChoose={focusDay} onDropStrip={dropOnDay} />
      <p className="stripboard__hint">
        Drag strips to reschedule, or press Option with the arrow keys. Press Enter to see what a scene needs. Every move can be undone.
      </p>
      <div className="stripboard__body">
        <div className="stripboard__main">
          <StripList
            rows={rows}
            sceneEighths={board.sceneEighths}
            pickedSceneId={picked?.id ?? null}
            focusRequest={focusRequest}
            onPick={setPickedId}
            onMove={actions.move}
            onEndDay={actions.endDay}
            onMergeDay={actions.mergeDay}
            onSetDate={actions.setDate}
          />
          <DayOutOfDaysTable chart={board.dayOutOfDays} />
        </div>
        <SceneInspector
          scene={picked}
          number={pickedRow?.number ?? ''}
          day={pickedRow?.day}
          pages={picked ? (board.sceneEighths.get(picked.id) ?? '') : ''}
          shots={picked ? (board.shots.get(picked.id) ?? 0) : 0}
          onOpenInScript={onShowInScript}
        />
      </div>
    </section>
  );
}

/** "Redraft from script" asks first: the new board replaces this one and every call sheet. */
function RedraftQuestion({ onKeep, onStartOver }: { onKeep(): void; onStartOver(): void }) {
  useEscape(onKeep);
  return (
    <span className="stripboard__question" role="alertdialog" aria-label="Redraft from script">
      <span>This replaces the board and its call sheets.</span>
      <button type="button" autoFocus onClick={onKeep}>
        Keep mine
      </button>
      <button type="button" onClick={onStartOver}>
        Start over
      </button>
    </span>
  );
}
