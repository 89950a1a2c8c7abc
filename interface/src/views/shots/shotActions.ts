import type { Shot } from '../../core/productionTypes';
import { attempt } from '../../app/feedback/refusal';
import type { ProductionStore } from '../../app/production/productionStore';

/** "shot_" and the first 16 hexadecimal digits of a random (version 4) UUID. */
export function newShotId(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(8));
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  return `shot_${Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('')}`;
}

export interface ShotActions {
  /** "Add a shot": the scene's next number from the core, size WS, nothing described yet. Answers the id. */
  add(sceneId: string): string | undefined;
  /** A null or empty value removes an optional field; the required ones stay, empty. */
  change(shot: Shot, fields: Record<string, unknown>): void;
  remove(shot: Shot): void;
}

/** What the shot list's controls do; each change is one step of the workspace's history. */
export function shotActions(records: ProductionStore): ShotActions {
  return {
    add: (sceneId) =>
      attempt(() => {
        const number = records.workspace.core.call('shots.nextNumber', { sceneId });
        const id = newShotId();
        records.run('production.update', { collection: 'shots', record: { id, sceneId, number, size: 'WS', description: '' } });
        return id;
      }),
    change: (shot, fields) => void attempt(() => records.run('production.update', { collection: 'shots', id: shot.id, fields })),
    remove: (shot) => void attempt(() => records.run('production.update', { collection: 'shots', id: shot.id })),
  };
}
