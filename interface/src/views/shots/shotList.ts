import type { SceneEntry, Shot } from '../../core/productionTypes';
import { sceneNumbers } from '../stripboard/board';

export interface ShotScene {
  id: string;
  /** "{number}. {heading}", with " {done}/{all}" when the scene has shots. */
  label: string;
  number: string;
  heading: string;
}

/** The scenes the shot list offers: those not omitted, each with how many of its shots are done. */
export function shotScenes(scenes: readonly SceneEntry[], shots: readonly Shot[]): ShotScene[] {
  const numbers = sceneNumbers(scenes);
  const counts = new Map<string, { done: number; all: number }>();
  for (const shot of shots) {
    const count = counts.get(shot.sceneId) ?? { done: 0, all: 0 };
    count.all += 1;
    if (shot.done) count.done += 1;
    counts.set(shot.sceneId, count);
  }
  return scenes
    .filter((scene) => !scene.omitted)
    .map((scene) => {
      const number = numbers.get(scene.id) ?? '';
      const count = counts.get(scene.id);
      const label = `${number}. ${scene.heading}${count ? ` ${count.done}/${count.all}` : ''}`;
      return { id: scene.id, label, number, heading: scene.heading };
    });
}
