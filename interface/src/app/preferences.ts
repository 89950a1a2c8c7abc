import { useSyncExternalStore } from 'react';

/** The application's one preference record, kept in local storage under "quillane.prefs". */
export interface Preferences {
  theme: Theme;
  focus: boolean;
  typewriter: boolean;
  quietChecks: boolean;
  showNavigator: boolean;
  showChecks: boolean;
  goal: { amount: number; unit: GoalUnit } | null;
  sound: Sound;
  volume: number;
  sprintMinutes: number;
  zoom: number;
  shield: boolean;
  contrast: 'more' | 'system';
  motion: 'reduce' | 'system';
  checkIns: boolean;
}

export type Theme = 'auto' | 'linen' | 'mist' | 'dusk' | 'night';
export type GoalUnit = 'words' | 'pages' | 'minutes';
export type Sound = 'off' | 'rain' | 'brown' | 'ocean' | 'fire';

export const preferencesKey = 'quillane.prefs';

export const defaultPreferences: Preferences = {
  theme: 'auto',
  focus: false,
  typewriter: false,
  quietChecks: true,
  showNavigator: true,
  showChecks: false,
  goal: { amount: 500, unit: 'words' },
  sound: 'off',
  volume: 0.35,
  sprintMinutes: 25,
  zoom: 1,
  shield: true,
  contrast: 'system',
  motion: 'system',
  checkIns: false,
};

const themes: readonly Theme[] = ['auto', 'linen', 'mist', 'dusk', 'night'];
const sounds: readonly Sound[] = ['off', 'rain', 'brown', 'ocean', 'fire'];
const goalUnits: readonly GoalUnit[] = ['words', 'pages', 'minutes'];

const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));
const oneOf = <T extends string>(list: readonly T[], value: unknown, fallback: T): T =>
  list.includes(value as T) ? (value as T) : fallback;
// "As stored": a stored flag of another type keeps the default.
const flag = (value: unknown, fallback: boolean) => (typeof value === 'boolean' ? value : fallback);

function readGoal(value: unknown): Preferences['goal'] {
  if (value === null) return null;
  if (typeof value === 'object' && value !== null) {
    const { amount, unit } = value as Record<string, unknown>;
    if (typeof amount === 'number' && amount > 0 && goalUnits.includes(unit as GoalUnit)) return { amount, unit: unit as GoalUnit };
  }
  return defaultPreferences.goal;
}

/** The stored record merged over the defaults, each field tested; text that isn't a JSON object gives the defaults. */
export function readPreferences(text: string | null): Preferences {
  let stored: Record<string, unknown> = {};
  try {
    const parsed: unknown = text === null ? {} : JSON.parse(text);
    if (typeof parsed === 'object' && parsed !== null && !Array.isArray(parsed)) stored = parsed as Record<string, unknown>;
  } catch {
    // Not JSON: the defaults.
  }
  const d = defaultPreferences;
  const volume = typeof stored.volume === 'number' && Number.isFinite(stored.volume) ? clamp(stored.volume, 0, 1) : 'volume' in stored ? 0 : d.volume;
  const sprint = typeof stored.sprintMinutes === 'number' && Number.isFinite(stored.sprintMinutes) ? clamp(Math.round(stored.sprintMinutes), 5, 120) : d.sprintMinutes;
  const zoom = typeof stored.zoom === 'number' && Number.isFinite(stored.zoom) ? clamp(stored.zoom, 0.6, 2) : d.zoom;
  return {
    theme: oneOf(themes, stored.theme, d.theme),
    focus: flag(stored.focus, d.focus),
    typewriter: flag(stored.typewriter, d.typewriter),
    quietChecks: flag(stored.quietChecks, d.quietChecks),
    showNavigator: flag(stored.showNavigator, d.showNavigator),
    showChecks: flag(stored.showChecks, d.showChecks),
    goal: 'goal' in stored ? readGoal(stored.goal) : d.goal,
    sound: oneOf(sounds, stored.sound, d.sound),
    volume,
    sprintMinutes: sprint,
    zoom,
    shield: stored.shield !== false,
    contrast: stored.contrast === 'more' ? 'more' : 'system',
    motion: stored.motion === 'reduce' ? 'reduce' : 'system',
    checkIns: stored.checkIns === true,
  };
}

function load(): Preferences {
  try {
    return readPreferences(globalThis.localStorage?.getItem(preferencesKey) ?? null);
  } catch {
    return defaultPreferences;
  }
}

let current: Preferences | null = null;
const listeners = new Set<() => void>();

export function preferences(): Preferences {
  current ??= load();
  return current;
}

/** Changes some preferences and writes the record back; a refused write keeps them for this session. */
export function setPreferences(change: Partial<Preferences>): void {
  current = { ...preferences(), ...change };
  try {
    globalThis.localStorage?.setItem(preferencesKey, JSON.stringify(current));
  } catch {
    // Private windows may refuse storage.
  }
  for (const listener of [...listeners]) listener();
}

export function subscribePreferences(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function usePreferences(): Preferences {
  return useSyncExternalStore(subscribePreferences, preferences, preferences);
}
