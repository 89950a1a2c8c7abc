import { useEffect, useMemo, useState } from 'react';
import { CoreError } from '../../core/core';
import type { ScheduledDay } from '../../core/productionTypes';
import type { Started } from '../../app/startup';
import { useProduction } from '../../app/production/productionStore';
import type { Toast } from '../../app/shell/shellCommands';
import type { ViewId } from '../../app/shell/views';
import { useWorkspace } from '../../app/workspaceStore';
import { weatherOrigins } from '../../platform/weatherOrigins';
import { boardActions } from '../stripboard/boardActions';
import { ChangePanel, useMailOpener } from '../stripboard/ChangePanel';
import { ConflictsNote } from '../stripboard/ConflictsNote';
import { useStripboard } from '../stripboard/useStripboard';
import { callSheetActions } from './callSheetActions';
import { CallSheetEditor } from './CallSheetEditor';
import { callSheetView, daysWithSheets } from './callSheetView';
import '../stripboard/stripboard.css';
import './callsheets.css';

export interface CallSheetsViewProps {
  started: Pick<Started, 'host'>;
  toast?: Toast;
  onShowView(id: ViewId): void;
}

const sidesTitle = "The day's scenes as they print, everything else crossed out";

function dayText(day: ScheduledDay): string {
  const date = day.shortDate ?? day.date;
  return date ? `${day.label}, ${date}` : day.label;
}

/** The Call sheets place: one sheet per shoot day of the board, drafted, edited and printed. */
export function CallSheetsView({ started, toast, onShowView }: CallSheetsViewProps) {
  const store = useWorkspace();
  const { production: record } = useProduction();
  const board = useStripboard();
  const actions = useMemo(() => callSheetActions(store, toast), [store, toast]);
  const changeActions = useMemo(() => boardActions(store, toast), [store, toast]);
  const [pickedId, setPickedId] = useState<string | null>(null);
  const [checking, setChecking] = useState(false);
  const { host } = started;
  const openMail = useMailOpener(host);

  const days = board.days;
  const day = days.find((one) => one.id === pickedId) ?? days[0];
  const view = useMemo(() => (day ? callSheetView(record, board.scenes, board.sceneEighths, day) : null), [record, board, day]);
  // Asked again whenever the sheet or the records move: a date or a placed location can enable it.
  const plan = useMemo(() => {
    if (!day) return null;
    try {
      return store.core.call('callSheet.weatherPlan', { dayId: day.id, origin: weatherOrigins().forecast, lang: navigator.language });
    } catch (error) {
      if (error instanceof CoreError) return { enabled: false, title: error.message, forecastUrl: null };
      throw error;
    }
  }, [store, day, view]);
  // A day that left the board takes the picker back to the first.
  useEffect(() => {
    if (pickedId && !days.some((one) => one.id === pickedId)) setPickedId(null);
  }, [days, pickedId]);

  if (!board.schedule || days.length === 0 || !day) {
    return (
      <section className="call-sheets call-sheets--empty" data-testid="call-sheets" aria-label="Call sheets">
        <h2>Call sheets</h2>
        <p>Call sheets come from shoot days. Make a stripboard first, and each day can have its own call sheet.</p>
        <button type="button" onClick={() => onShowView('stripboard')}>
          Go to the stripboard
        </button>
      </section>
    );
  }

  const sheetDays = daysWithSheets(record);
  const sheet = view?.sheet ?? null;
  const sunAndWeather = async () => {
    setChecking(true);
    try {
      await actions.sunAndWeather(day.id);
    } finally {
      setChecking(false);
    }
  };

  return (
    <section className="call-sheets" data-testid="call-sheets" aria-label="Call sheets">
      <ConflictsNote conflicts={board.conflicts} />
      <ChangePanel
        tracking={board.tracking}
        changes={board.changes}
        contacts={board.contacts}
        title={board.title}
        onTrack={changeActions.track}
        onTold={changeActions.told}
        openMail={openMail}
      />
      <div className="call-sheets__body">
        <nav className="call-sheets__days" aria-label="Shoot days">
          {days.map((one) => {
            const date = one.shortDate ?? one.date;
            return (
              <button key={one.id} type="button" aria-pressed={one.id === day.id} onClick={() => setPickedId(one.id)}>
                <span className="call-sheets__day-label">{one.label}</span>
                <span className="call-sheets__day-note">{date ?? (sheetDays.has(one.id) ? 'Sheet ready' : '')}</span>
              </button>
            );
          })}
        </nav>
        <div className="call-sheets__main">
          <header className="call-sheets__bar">
            <h2 data-testid="call-sheet-day">{dayText(day)}</h2>
            <button
              type="button"
              disabled={!plan?.enabled || checking}
              title={plan?.title}
              onClick={() => void sunAndWeather()}
            >
              {checking ? 'Checking the sky…' : 'Sun and weather'}
            </button>
            <button
              type="button"
              disabled={day.sceneIds.length === 0}
              title={day.sceneIds.length === 0 ? 'This day has no scenes to print yet.' : sidesTitle}
              onClick={() => actions.sidesPdf(day.id)}
            >
              Sides PDF
            </button>
            {sheet && (
              <button type="button" onClick={() => actions.exportPdf(day.id)}>
                Export PDF
              </button>
            )}
          </header>
          {sheet && view ? (
            <CallSheetEditor sheet={sheet} view={view} actions={actions} />
          ) : (
            <div className="call-sheets__draft">
              <p>{view?.draftText}</p>
              <button type="button" onClick={() => actions.draft(day.id)}>
                Draft the call sheet
              </button>
            </div>
          )}
        </div>
      </div>
    </section>
  );
}
