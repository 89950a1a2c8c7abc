import { useState } from 'react';
import { useProduction, useProductionStore } from '../../app/production/productionStore';
import { usePartVersion, useWorkspace } from '../../app/workspaceStore';
import { breakdownMessages } from './breakdownText';
import { CategoriesView } from './CategoriesView';
import { ElementsView } from './ElementsView';
import { ReportsView } from './ReportsView';
import { SheetsView } from './SheetsView';
import { SuggestionsView } from './SuggestionsView';
import './breakdown.css';

type Chip = 'sheets' | 'elements' | 'suggestions' | 'reports' | 'categories';

/** The breakdown place: sheets scene by scene, the element catalogue, suggestions, reports and categories. */
export function BreakdownView({ onShowInScript }: { onShowInScript(blockId: string): void }) {
  const store = useWorkspace();
  usePartVersion('document');
  const { production: record } = useProduction();
  const production = useProductionStore();
  const [chip, setChip] = useState<Chip>('sheets');
  const [picked, setPicked] = useState<string | null>(null);
  const scenes = store.query('document', 'production.scenes', {});

  if (scenes.length === 0) {
    return (
      <section className="breakdown breakdown--empty" data-testid="breakdown" aria-label="Breakdown">
        <p>{breakdownMessages.noScenes}</p>
      </section>
    );
  }

  const suggestions = production.query('breakdown.suggestTags', {});
  const review = production.query('breakdown.reviewRewrites', {});
  const reviewCount = review.changedScenes.length + review.lostTags.length + review.orphanTags.length;
  const inScript = new Set(scenes.map((scene) => scene.id));
  const done = record.sceneBreakdowns.filter((entry) => entry.status === 'done' && inScript.has(entry.sceneId as string)).length;
  const sceneId = picked && inScript.has(picked) ? picked : scenes[0].id;
  const chips: { id: Chip; label: string; count?: number }[] = [
    { id: 'sheets', label: 'Sheets' },
    { id: 'elements', label: 'Elements' },
    { id: 'suggestions', label: 'Suggestions', count: suggestions.length },
    { id: 'reports', label: 'Reports', count: reviewCount > 0 ? reviewCount : undefined },
    { id: 'categories', label: 'Categories' },
  ];

  return (
    <section className="breakdown" data-testid="breakdown" aria-label="Breakdown">
      <header className="breakdown__head">
        <h2>Breakdown</h2>
        <span className="breakdown__progress">
          {done} of {scenes.length} scenes done
        </span>
        <nav className="breakdown__chips" aria-label="Breakdown views">
          {chips.map(({ id, label, count }) => (
            <button key={id} type="button" className="chip" aria-pressed={chip === id} onClick={() => setChip(id)}>
              {label}
              {count !== undefined && <span className="chip__count">{count}</span>}
            </button>
          ))}
        </nav>
      </header>
      {chip === 'sheets' && (
        <SheetsView
          scenes={scenes}
          sceneId={sceneId}
          onPick={setPicked}
          suggestions={suggestions}
          changedScenes={review.changedScenes}
          onShowInScript={onShowInScript}
        />
      )}
      {chip === 'elements' && <ElementsView scenes={scenes} />}
      {chip === 'suggestions' && <SuggestionsView scenes={scenes} suggestions={suggestions} />}
      {chip === 'reports' && (
        <ReportsView
          scenes={scenes}
          review={review}
          onShowScene={(id) => {
            setPicked(id);
            setChip('sheets');
          }}
        />
      )}
      {chip === 'categories' && <CategoriesView />}
    </section>
  );
}
