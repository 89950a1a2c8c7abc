import type { DailyReport, DayProgress, SceneEntry, ScheduledDay } from '../../core/productionTypes';
import { CommitArea, CommitField } from '../breakdown/CommitField';
import type { OnSetActions } from './onSetActions';
import { addableScenes, clockNow, progressChoices, reportNotes, reportScenes, reportTimes, reportTotals, type Progress } from './onSetView';

export interface DailyReportTabProps {
  day: ScheduledDay;
  report: DailyReport;
  progress: DayProgress;
  scenes: SceneEntry[];
  actions: OnSetActions;
}

/** The day's times, totals, scenes and notes; each field is stored as it is left. */
export function DailyReportTab({ day, report, progress, scenes, actions }: DailyReportTabProps) {
  const totals = reportTotals(progress);
  const rows = reportScenes(day, report, scenes);
  const addable = addableScenes(scenes, rows);

  return (
    <div className="on-set__report">
      <section className="on-set__times" aria-label="Times">
        {reportTimes.map(({ field, label }) => (
          <label key={field}>
            {label}
            <span className="on-set__time">
              <CommitField value={report[field] ?? ''} maxLength={5} placeholder="0:00" onCommit={(text) => actions.setReportField(day.id, field, text)} />
              <button type="button" aria-label={`${label}: now`} onClick={() => actions.setReportField(day.id, field, clockNow())}>
                Now
              </button>
            </span>
          </label>
        ))}
      </section>
      <dl className="on-set__totals" data-testid="report-totals">
        <div>
          <dt>Pages today</dt>
          <dd>{totals.pagesToday}</dd>
        </div>
        <div>
          <dt>Setups · takes</dt>
          <dd>
            {totals.setupsTakes} <small>{totals.circled}</small>
          </dd>
        </div>
        <div>
          <dt>Hours</dt>
          <dd>{totals.hours}</dd>
        </div>
        <div>
          <dt>To date</dt>
          <dd>{totals.toDate}</dd>
        </div>
        <div>
          <dt>Against the board</dt>
          <dd>{totals.againstBoard}</dd>
        </div>
      </dl>
      <section className="on-set__scenes" aria-label="Scenes">
        <h3>Scenes</h3>
        {rows.map((row) => (
          <div key={row.id} className="on-set__scene" role="radiogroup" aria-label={row.label}>
            <span>{row.label}</span>
            {progressChoices.map((choice) => (
              <label key={choice.id}>
                <input
                  type="radio"
                  name={`progress-${row.id}`}
                  checked={row.progress === choice.id}
                  onChange={() => actions.setProgress(day.id, row.id, choice.id as Progress)}
                />
                {choice.label}
              </label>
            ))}
          </div>
        ))}
        {addable.length > 0 && (
          <select
            value=""
            aria-label="Add a scene"
            onChange={(event) => event.target.value && actions.setProgress(day.id, event.target.value, 'partial')}
          >
            <option value="">Add a scene that wasn't on today's board…</option>
            {addable.map((scene) => (
              <option key={scene.id} value={scene.id}>
                {scene.label}
              </option>
            ))}
          </select>
        )}
      </section>
      <section className="on-set__notes" aria-label="Notes">
        {reportNotes.map(({ field, label, placeholder }) => (
          <label key={field}>
            {label}
            <CommitArea value={report[field] ?? ''} maxLength={2000} rows={2} placeholder={placeholder} onCommit={(text) => actions.setReportField(day.id, field, text)} />
          </label>
        ))}
      </section>
    </div>
  );
}
