import { useProduction, useProductionStore } from '../../app/production/productionStore';
import type { SceneEntry } from '../../core/productionTypes';
import { breakdownMessages, sceneLabel } from './breakdownText';
import { useBreakdownRun } from './useBreakdownRun';

export interface ReportsViewProps {
  scenes: SceneEntry[];
  review: { changedScenes: string[]; lostTags: string[]; orphanTags: string[] };
  onShowScene(sceneId: string): void;
}

const exports = [
  { label: 'Breakdown sheets (PDF)', hint: 'One page per scene, in the standard colors.' },
  { label: 'Element detail (PDF)', hint: 'Each element with its picture, status, cost, vendor, notes, what comes with it, and every scene with its quantity and note.' },
  { label: 'Element report (CSV)', hint: 'Each element with its scenes, pages, quantity, status, cost and vendor.' },
  { label: 'Breakdown summary (CSV)', hint: 'One row per scene with its header, flags and every category, for a spreadsheet or scheduling software.' },
  { label: 'Safety report (CSV)', hint: "Every flagged scene (minors, stunts, weapons, intimacy, fire, water…) and what's behind the flag, for the safety meeting and insurance." },
];

/** The reports: the exports (still to come) and what rewrites of the script did to the breakdown. */
export function ReportsView({ scenes, review, onShowScene }: ReportsViewProps) {
  const { production: record } = useProduction();
  const production = useProductionStore();
  const run = useBreakdownRun();
  const categories = production.query('breakdown.categories', {});
  const label = (id: string) => categories.find((category) => category.id === id)?.label ?? id.replace(/^custom:/, '');
  const sceneIndex = new Map(scenes.map((scene, i) => [scene.id, i]));
  const labelOfScene = (id: string) => {
    const i = sceneIndex.get(id);
    return i === undefined ? 'A scene no longer in the script' : sceneLabel(scenes[i], i);
  };
  const tags = new Map(record.tags.map((tag) => [tag.id, tag]));
  const lost = review.lostTags.flatMap((id) => tags.get(id) ?? []);
  const orphans = review.orphanTags.flatMap((id) => tags.get(id) ?? []);
  const inStep = review.changedScenes.length === 0 && lost.length === 0 && orphans.length === 0;

  return (
    <div className="breakdown-reports">
      <section>
        <h3>Print and export</h3>
        <ul className="breakdown-reports__exports">
          {exports.map((entry) => (
            <li key={entry.label}>
              <button type="button" disabled title={breakdownMessages.reportsNotBuilt}>
                {entry.label}
              </button>{' '}
              <span className="breakdown__hint">{entry.hint}</span>
            </li>
          ))}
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
