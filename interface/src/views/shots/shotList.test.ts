import { expect, test } from 'vitest';
import type { SceneEntry, Shot } from '../../core/productionTypes';
import { shotScenes } from './shotList';

const scene = (id: string, number: string | undefined, omitted = false): SceneEntry => ({
  id,
  number,
  heading: `INT. ROOM ${id} - DAY`,
  setting: 'INT',
  page: 1,
  eighths: 8,
  speaking: [],
  omitted,
});
const shot = (sceneId: string, number: string, done = false): Shot => ({ id: `shot_${number}`, sceneId, number, size: 'WS', description: '', done });

test('the picker leaves omitted scenes out and counts done shots of the scenes that have some', () => {
  const scenes = [scene('a', '12'), scene('b', undefined), scene('c', '13', true)];
  const labels = shotScenes(scenes, [shot('a', '12A', true), shot('a', '12B'), shot('c', '13A')]).map((one) => one.label);
  expect(labels).toEqual(['12. INT. ROOM a - DAY 1/2', '2. INT. ROOM b - DAY']);
});
