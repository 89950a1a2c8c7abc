import { useProduction } from '../../app/production/productionStore';
import type { SceneEntry, TagSuggestion } from '../../core/productionTypes';
import { sceneLabel, sceneStatuses } from './breakdownText';
import { SceneSheet } from './SceneSheet';

export interface SheetsViewProps {
  scenes: SceneEntry[];
  sceneId: string;
  onPick(sceneId: string): void;
  suggestions: TagSuggestion[];
  changedScenes: string[];
  onShowInScript(blockId: string): void;
}

/** The scene picker beside the sheet of the picked scene. */
export function SheetsView({ scenes, sceneId, onPick, suggestions, changedScenes, onShowInScript }: SheetsViewProps) {
  const { production } = useProduction();
  const tagCounts = new Map<string, number>();
  for (const tag of production.tags) tagCounts.set(tag.sceneId, (tagCounts.get(tag.sceneId) ?? 0) + 1);
  const statuses = new Map(production.sceneBreakdowns.map((entry) => [entry.sceneId as string, (entry.status as string | undefined) ?? 'todo']));
  const changed = new Set(changedScenes);
  const index = Math.max(0, scenes.findIndex((scene) => scene.id === sceneId));

  return (
    <div className="breakdown-sheets">
      <ul className="breakdown-sheets__scenes" aria-label="Scenes">
        {scenes.map((scene, i) => {
          const status = statuses.get(scene.id) ?? 'todo';
          return (
            <li key={scene.id}>
              <button type="button" aria-current={scene.id === sceneId} onClick={() => onPick(scene.id)}>
                <span className={`status-dot status-dot--${status}`} title={sceneStatuses.find((entry) => entry.id === status)?.label} />
                <span className="breakdown-sheets__label">{sceneLabel(scene, i)}</span>
                {changed.has(scene.id) && (
                  <span className="breakdown-sheets__changed" title="Rewritten since its breakdown was checked">
                    ●
                  </span>
                )}
                <span className="breakdown-sheets__count">{tagCounts.get(scene.id) ?? 0}</span>
              </button>
            </li>
          );
        })}
      </ul>
      <SceneSheet
        key={scenes[index].id}
        scene={scenes[index]}
        index={index}
        suggestions={suggestions.filter((suggestion) => suggestion.sceneId === scenes[index].id)}
        changed={changed.has(scenes[index].id)}
        onShowInScript={onShowInScript}
      />
    </div>
  );
}
