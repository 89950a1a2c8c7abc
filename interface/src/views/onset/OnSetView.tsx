import { useEffect, useMemo, useState } from 'react';
import { useProduction, useProductionStore } from '../../app/production/productionStore';
import type { Toast } from '../../app/shell/shellCommands';
import type { ViewId } from '../../app/shell/views';
import { useWorkspace } from '../../app/workspaceStore';
import { useStripboard } from '../stripboard/useStripboard';
import { DailyReportTab } from './DailyReportTab';
import { onSetActions } from './onSetActions';
import { shownDay, takeCounts, takesOf, utcDate } from './onSetView';
import { TakeLogger } from './TakeLogger';
import './onset.css';

export interface OnSetViewProps {
  toast?: Toast;
  onShowView(id: ViewId): void;
}

const takeLogTitle = 'Every take on every day, for the editor';

/** On set: takes and reports, day by day on the board's scheduled days. */
export function OnSetView({ toast, onShowView }: OnSetViewProps) {
  const store = useWorkspace();
  const records = useProductionStore();
  const { production } = useProduction();
  const board = useStripboard();
  const actions = useMemo(() => onSetActions(store, toast), [store, toast]);
  const [pickedId, setPickedId] = useState<string | null>(null);
  const [tab, setTab] = useState<'takes' | 'report'>('takes');

  const days = board.days;
  const day = shownDay(days, pickedId, utcDate());
  useEffect(() => {
    if (pickedId && !days.some((one) => one.id === pickedId)) setPickedId(null);
  }, [days, pickedId]);

  if (!board.schedule || !day) {
    return (
      <section className="on-set on-set--empty" data-testid="on-set" aria-label="On set">
        <h2>On set</h2>
        <p>The take log and daily reports go day by day. Make a stripboard with shoot days first.</p>
        <button type="button" onClick={() => onShowView('stripboard')}>
          Go to the stripboard
        </button>
      </section>
    );
  }

  const takes = takesOf(production);
  const counts = takeCounts(takes);
  const dayTakes = takes.filter((take) => take.dayId === day.id);
  const date = day.shortDate ?? day.date;

  return (
    <section className="on-set" data-testid="on-set" aria-label="On set">
      <nav className="on-set__days" aria-label="Shoot days">
        {days.map((one) => {
          const count = counts.get(one.id) ?? 0;
          const oneDate = one.shortDate ?? one.date;
          return (
            <button key={one.id} type="button" aria-pressed={one.id === day.id} onClick={() => setPickedId(one.id)}>
              <span className="on-set__day-label">{one.label}</span>
              <span className="on-set__day-note">
                {[oneDate, count > 0 ? `${count} ${count === 1 ? 'take' : 'takes'}` : ''].filter(Boolean).join(' · ')}
              </span>
            </button>
          );
        })}
      </nav>
      <div className="on-set__main">
        <header className="on-set__bar">
          <h2 data-testid="on-set-day">{date ? `${day.label}, ${date}` : day.label}</h2>
          <div role="tablist" className="on-set__tabs">
            <button type="button" role="tab" aria-selected={tab === 'takes'} onClick={() => setTab('takes')}>
              Takes
            </button>
            <button type="button" role="tab" aria-selected={tab === 'report'} onClick={() => setTab('report')}>
              Daily report
            </button>
          </div>
          <button type="button" title={takeLogTitle} disabled={takes.length === 0} onClick={() => actions.takeLogCsv()}>
            Take log CSV
          </button>
          <button type="button" onClick={() => actions.reportPdf(day.id)}>
            Report PDF
          </button>
        </header>
        {tab === 'takes' ? (
          <TakeLogger key={day.id} day={day} scenes={board.scenes} dayTakes={dayTakes} actions={actions} />
        ) : (
          <DailyReportTab
            day={day}
            report={records.query('onset.dailyReport', { dayId: day.id })}
            progress={records.query('onset.dayProgress', { dayId: day.id })}
            scenes={board.scenes}
            actions={actions}
          />
        )}
      </div>
    </section>
  );
}
