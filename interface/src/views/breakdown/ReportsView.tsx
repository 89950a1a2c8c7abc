import { useState } from 'react';
import { useProduction, useProductionStore } from '../../app/production/productionStore';
import { useWorkspace } from '../../app/workspaceStore';
import type { Schedule, SceneEntry } from '../../core/productionTypes';
import { breakdownMessages, sceneLabel } from './breakdownText';
import { exportReport, type ReportOp } from './reportExports';
import { useBreakdownRun } from './useBreakdownRun';

export interface ReportsViewProps {
  scenes: SceneEntry[];
  review: { changedScenes: string[]; lostTags: string[]; orphanTags: string[] };
  onShowScene(sceneId: string): void;
}

/** The reports: the printed sheets and the CSV exports, and what rewrites of the script did to the breakdown. */
export function ReportsView({ scenes, review, onShowScene }: ReportsViewProps) {
  const store = useWorkspace();
  const { production: record } = useProduction();
  const production = useProductionStore();
  const run = useBreakdownRun();
  const categories = production.query('breakdown.categories', {});
  const label = (id: string) => categories.find((category) => category.id === id)?.label ?? id.replace(/^custom:/, '');
  const [category, setCategory] = useState('');
  const [pickedSchedule, setPickedSchedule] = useState('');
  const [makingPdf, setMakingPdf] = useState(false);
  const sceneIndex = new Map(scenes.map((scene, i) => [scene.id, i]));
  const labelOfScene = (id: string) => {
    const i = sceneIndex.get(id);
    return i === undefined ? 'A scene no longer in the script' : sceneLabel(scenes[i], i);
  };
  const tags = new Map(record.tags.map((tag) => [tag.id, tag]));
  const lost = review.lostTags.flatMap((id) => tags.get(id) ?? []);
  const orphans = review.orphanTags.flatMap((id) => tags.get(id) ?? []);
  const inStep = review.changedScenes.length === 0 && lost.length === 0 && orphans.length === 0;

  const schedules = Array.isArray(record.schedules) ? (record.schedules as Schedule[]) : [];
  const schedule = schedules.find((one) => one.id === pickedSchedule) ?? schedules[0];
  const chosen = categories.some((one) => one.id === category) ? category : '';
  const which: Record<string, string> = chosen ? { category: chosen } : {};
  const csv = (op: ReportOp, args: Record<string, string>) => () => void exportReport(store.core, op, args);
  // The core makes a PDF on this thread: the buttons are disabled and drawn so before it starts.
  const pdf = (op: ReportOp, args: Record<string, string>) => () => {
    setMakingPdf(true);
    requestAnimationFrame(() =>
      setTimeout(() => {
        try {
          exportReport(store.core, op, args);
        } finally {
          setMakingPdf(false);
        }
      }, 0),
    );
  };

  return (
    <div className="breakdown-reports">
      <section>
        <h3>Print and export</h3>
        <ul className="breakdown-reports__exports">
          <ReportLine label="Breakdown sheets (PDF)" hint="One page per scene, in the standard colors." disabled={makingPdf} onClick={pdf('report.breakdownSheets', {})} />
          <li>
            <label>
              Department for the reports below:{' '}
              <select value={chosen} onChange={(event) => setCategory(event.target.value)}>
                <option value="">All departments</option>
                {categories.map((one) => (
                  <option key={one.id} value={one.id}>
                    {one.label}
                  </option>
                ))}
              </select>
            </label>
          </li>
          <ReportLine
            label="Element detail (PDF)"
            hint="Each element with its picture, status, cost, vendor, notes, what comes with it, and every scene with its quantity and note."
            disabled={makingPdf}
            onClick={pdf('report.elementDetail', which)}
          />
          <ReportLine
            label="Element report (CSV)"
            hint="Each element with its scenes, pages, quantity, status, cost and vendor."
            onClick={csv('report.elements', which)}
          />
          <ReportLine
            label="Breakdown summary (CSV)"
            hint={`One row per scene with its header, flags and ${chosen ? label(chosen).toLowerCase() : 'every category'}, for a spreadsheet or scheduling software.`}
            onClick={csv('report.breakdownSummary', which)}
          />
          <ReportLine
            label="Safety report (CSV)"
            hint="Every flagged scene (minors, stunts, weapons, intimacy, fire, water…) and what's behind the flag, for the safety meeting and insurance."
            onClick={csv('report.safety', {})}
          />
        </ul>
      </section>
      <section aria-label="From the schedule">
        <h3>From the schedule</h3>
        <ul className="breakdown-reports__exports">
          {schedules.length > 1 && (
            <li>
              <label>
                Schedule:{' '}
                <select value={schedule?.id ?? ''} onChange={(event) => setPickedSchedule(event.target.value)}>
                  {schedules.map((one) => (
                    <option key={one.id} value={one.id}>
                      {one.name}
                    </option>
                  ))}
                </select>
              </label>
            </li>
          )}
          <ReportLine
            label="One-liner (CSV)"
            hint={
              schedule
                ? 'Each scene on one line in shooting order, with day breaks and cast numbers.'
                : 'Each scene on one line in script order. Make a stripboard to get shooting order.'
            }
            onClick={csv('report.oneLiner', schedule ? { scheduleId: schedule.id } : {})}
          />
          <ReportLine
            label="Daily category totals (CSV)"
            hint={schedule ? 'How many of each category every shoot day needs, to spot the heavy days.' : 'Needs a stripboard first.'}
            disabled={!schedule}
            onClick={csv('report.dailyTotals', schedule ? { scheduleId: schedule.id } : {})}
          />
        </ul>
      </section>
      <section className="breakdown-reports__rewrites" aria-label="After rewrites">
        <h3>After rewrites</h3>
        {inStep && <p className="breakdown__hint">{breakdownMessages.inStep}</p>}
        {review.changedScenes.length > 0 && (
          <>
            <h4>Rewritten since checked</h4>
            <ul>
              {review.changedScenes.map((id) => (
                <li key={id}>
                  <button type="button" className="link-button" onClick={() => onShowScene(id)}>
                    {labelOfScene(id)}
                  </button>{' '}
                  <button type="button" onClick={() => run('breakdown.markChecked', { sceneId: id })}>
                    Looks right
                  </button>
                </li>
              ))}
            </ul>
          </>
        )}
        {lost.length > 0 && (
          <>
            <h4>Tagged words no longer in the script</h4>
            <ul data-testid="lost-tags">
              {lost.map((tag) => (
                <li key={tag.id}>
                  <span className="breakdown-reports__name">{tag.name}</span> · {label(tag.category)} · {labelOfScene(tag.sceneId)}{' '}
                  <button type="button" onClick={() => run('breakdown.keepTag', { tagId: tag.id })}>
                    Keep it
                  </button>{' '}
                  <button type="button" onClick={() => run('breakdown.removeTag', { tagId: tag.id })}>
                    Remove
                  </button>
                </li>
              ))}
            </ul>
          </>
        )}
        {orphans.length > 0 && (
          <>
            <h4>Tags for scenes that were cut</h4>
            <p>
              {[...new Set(orphans.map((tag) => tag.name))].join(', ')}{' '}
              <button
                type="button"
                onClick={() => {
                  // One step to undo for all of them.
                  const groupKey = `cut-scenes:${Date.now()}`;
                  for (const tag of orphans) run('production.update', { collection: 'tags', id: tag.id, groupKey });
                }}
              >
                Remove these {orphans.length}
              </button>
            </p>
          </>
        )}
      </section>
    </div>
  );
}

function ReportLine({ label, hint, disabled = false, onClick }: { label: string; hint: string; disabled?: boolean; onClick(): void }) {
  return (
    <li>
      <button type="button" disabled={disabled} onClick={onClick}>
        {label}
      </button>{' '}
      <span className="breakdown__hint">{hint}</span>
    </li>
  );
}
