import type { SceneEntry } from '../../core/productionTypes';

/** The safety and permit flags in their standard order, with their labels. */
export const flags: readonly { id: string; label: string }[] = [
  { id: 'minors', label: 'Minors' },
  { id: 'stunts', label: 'Stunts' },
  { id: 'animals', label: 'Animals' },
  { id: 'weapons', label: 'Weapons' },
  { id: 'intimacy', label: 'Intimacy' },
  { id: 'fire_smoke', label: 'Fire or smoke' },
  { id: 'water', label: 'Water' },
  { id: 'heights', label: 'Heights' },
  { id: 'vehicles', label: 'Vehicle action' },
  { id: 'night_exterior', label: 'Night exterior' },
  { id: 'crowd', label: 'Crowd' },
  { id: 'nudity', label: 'Nudity' },
];

export function flagLabel(id: string): string {
  return flags.find((flag) => flag.id === id)?.label ?? id;
}

export type SceneStatus = 'todo' | 'doing' | 'done';

export const sceneStatuses: readonly { id: SceneStatus; label: string }[] = [
  { id: 'todo', label: 'Not started' },
  { id: 'doing', label: 'In progress' },
  { id: 'done', label: 'Done' },
];

export const elementStatuses: readonly { id: string; label: string }[] = [
  { id: 'needed', label: 'Needed' },
  { id: 'sourcing', label: 'Sourcing' },
  { id: 'approved', label: 'Approved' },
  { id: 'ready', label: 'Ready' },
];

/** The times of day a scene's breakdown may set, besides the heading's own. */
export const timesOfDay = ['DAY', 'NIGHT', 'MORNING', 'AFTERNOON', 'EVENING', 'DAWN', 'DUSK', 'SUNRISE', 'SUNSET', 'MAGIC HOUR', 'CONTINUOUS'];

export const suggestionReasons: Record<string, string> = {
  known: 'Tagged elsewhere',
  caps: 'In capitals',
  speaking: 'Speaks here',
};

/** "scene" for one, "scenes" otherwise. */
export function scenesWord(count: number): string {
  return count === 1 ? 'scene' : 'scenes';
}

/** The scene's number, or its position in the scene list. */
export function sceneNumber(scene: SceneEntry, index: number): string {
  return scene.number ?? String(index + 1);
}

/** A scene as pickers show it: "{number}. {heading}". */
export function sceneLabel(scene: SceneEntry, index: number): string {
  return `${sceneNumber(scene, index)}. ${scene.heading}`;
}

/** A shot row's running time as minutes and two-digit seconds. */
export function lengthText(seconds: number): string {
  const whole = Math.round(seconds);
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, '0')}`;
}

export const breakdownMessages = {
  noScenes: 'Breakdowns are made scene by scene (or shot by shot in a commercial). Add a scene heading or a shot to the script to start.',
  rewritten: 'This scene was rewritten after its breakdown was checked. Look it over, then',
  nothingTagged: 'Nothing tagged in this scene yet. Select words in the script and choose Tag, or add things below.',
  removedFromScene: (name: string, count: number) =>
    `Removed ${name} from this scene. It's also in ${count} other ${scenesWord(count)}.`,
  elementsHint:
    'Tick two or more to merge them into one (the others become aliases). Click a name for its details: aliases, notes, pictures, what comes with it, flags, and its category.',
  nothingInCategory: (label: string) => `Nothing in ${label.toLowerCase()} yet.`,
  suggestionsCount: (count: number) => `${count} suggestions across the script.`,
  suggestionsPick: 'or pick below. Change a category before adding if the guess is wrong.',
  nothingToSuggest: 'Nothing to suggest. Everything in capitals, every known element and every speaking part is tagged.',
  categoriesIntro:
    'Rename, recolor, reorder or hide categories to match how your production works, and add your own. Hidden ones stay on any sheet that uses them.',
  inStep: 'The breakdown is in step with the script. Scenes you mark as checked are watched for rewrites.',
  flagFollowsTags: 'Set by what is tagged in this scene: it follows those tags and elements',
};
