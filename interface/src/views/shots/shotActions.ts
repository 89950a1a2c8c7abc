import type { Shot } from '../../core/productionTypes';
import { attempt } from '../../app/feedback/refusal';
import type { ProductionStore } from '../../app/production/productionStore';

export interface ShotActions {
  /** "Add a shot": the scene's next number, size WS, nothing described yet, made by the core. Answers the id. */
  add(sceneId: string): string | undefined;
  /** A null or empty value removes an optional field; the required ones stay, empty. */
  change(shot: Shot, fields: Record<string, unknown>): void;
  remove(shot: Shot): void;
}

/** What the shot list's controls do; each change is one step of the workspace's history. */
export function shotActions(records: ProductionStore): ShotActions {
  return {
    add: (sceneId) => attempt(() => records.run('shots.add', { sceneId }).id),
    change: (shot, fields) => void attempt(() => records.run('production.update', { collection: 'shots', id: shot.id, fields })),
    remove: (shot) => void attempt(() => records.run('production.update', { collection: 'shots', id: shot.id })),
  };
}
