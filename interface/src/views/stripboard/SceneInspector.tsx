import type { SceneEntry, ScheduledDay } from '../../core/productionTypes';
import { useProduction, useProductionStore } from '../../app/production/productionStore';
import { plural } from './board';

export interface SceneInspectorProps {
  scene: SceneEntry | null;
  number: string;
  day: ScheduledDay | undefined;
  pages: string;
  shots: number;
  onOpenInScript(sceneId: string): void;
}

/** What the picked scene needs: its day, length, page and shots, its cast and every tag. */
export function SceneInspector({ scene, number, day, pages, shots, onOpenInScript }: SceneInspectorProps) {
  const records = useProductionStore();
  useProduction();
  if (!scene) {
    return (
      <aside className="stripboard__inspector stripboard__inspector--empty" data-testid="scene-inspector">
        Pick a strip to see what the scene needs: cast, props, effects and shots.
      </aside>
    );
  }
  const speaking = new Set(scene.speaking);
  const tags = records
    .query('breakdown.tagsOfScene', { sceneId: scene.id })
    .flatMap((group) =>
      group.tags
        .filter((tag) => !(group.category === 'cast' && speaking.has(tag.name.trim().toUpperCase())))
        .map((tag) => ({ id: tag.id, text: `${group.label} · ${tag.name}` })),
    );
  const details = [
    `${pages} ${scene.eighths > 8 ? 'pages' : 'page'}`,
    `page ${scene.page}`,
    shots > 0 ? `${plural(shots, 'shot', 'shots')} planned` : null,
  ].filter(Boolean);
  return (
    <aside className="stripboard__inspector" data-testid="scene-inspector" aria-label="The picked scene">
      <h3>
        Scene {number} · {day ? day.label : 'not scheduled'}
      </h3>
      <p className="stripboard__inspector-heading">{scene.heading}</p>
      <p className="stripboard__quiet">{details.join(' · ')}</p>
      <h4>Needs</h4>
      <ul className="stripboard__needs">
        {scene.speaking.map((name) => (
          <li key={`speaking:${name}`}>{name}</li>
        ))}
        {tags.map((tag) => (
          <li key={tag.id}>{tag.text}</li>
        ))}
      </ul>
      {tags.length === 0 && <p className="stripboard__quiet">Nothing tagged yet. Select words in the script and tag them.</p>}
      <button type="button" onClick={() => onOpenInScript(scene.id)}>
        Open in the script
      </button>
    </aside>
  );
}
