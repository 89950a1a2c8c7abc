import type { SceneEntry, Schedule, ScheduledDay, Strip } from '../../core/productionTypes';

export type StripColour = 'strip-int-day' | 'strip-ext-day' | 'strip-int-night' | 'strip-ext-night';

/** A strip as the board draws it, with what it needs found once per board rather than per drawing. */
export interface StripRow {
  index: number;
  /** Stable across moves, so a moved strip keeps its element (and its focus). */
  key: string;
  strip: Strip;
  /** For a scene strip: its entry, unless the scene left the script. */
  scene?: SceneEntry;
  /** The scene number shown: the entry's number, else its position in the scene list. */
  number?: string;
  /** For a day break: its day; for a scene strip: the day it is shot on, if scheduled. */
  day?: ScheduledDay;
  /** The first strip after the last day break while scenes wait there. */
  startsUnscheduled: boolean;
}

const nightForColour = /NIGHT|DUSK|EVENING/;

/** The strip's colour: exterior or not, by day or at night. */
export function stripColour(scene: Pick<SceneEntry, 'setting' | 'time'> | undefined): StripColour {
  const night = nightForColour.test(scene?.time ?? '');
  if (scene?.setting === 'EXT') return night ? 'strip-ext-night' : 'strip-ext-day';
  return night ? 'strip-int-night' : 'strip-int-day';
}

/** The scene number shown anywhere: its own number, or its 1-based place in the scene list. */
export function sceneNumbers(scenes: readonly SceneEntry[]): Map<string, string> {
  return new Map(scenes.map((scene, position) => [scene.id, scene.number ?? String(position + 1)]));
}

/** The board's strips with their scenes and days, in one walk of the board. */
export function boardRows(schedule: Schedule, scenes: readonly SceneEntry[], days: readonly ScheduledDay[], unscheduled: number): StripRow[] {
  const sceneById = new Map(scenes.map((scene) => [scene.id, scene]));
  const numbers = sceneNumbers(scenes);
  const dayById = new Map(days.map((day) => [day.id, day]));
  let lastBreak = -1;
  schedule.strips.forEach((strip, index) => {
    if (strip.kind === 'day_break' && dayById.has(strip.dayId)) lastBreak = index;
  });
  const rows: StripRow[] = [];
  let waiting: StripRow[] = [];
  let banners = 0;
  schedule.strips.forEach((strip, index) => {
    const startsUnscheduled = unscheduled > 0 && index === lastBreak + 1;
    if (strip.kind === 'scene') {
      const row: StripRow = { index, key: `scene:${strip.sceneId}`, strip, scene: sceneById.get(strip.sceneId), number: numbers.get(strip.sceneId), startsUnscheduled };
      waiting.push(row);
      rows.push(row);
    } else if (strip.kind === 'day_break') {
      const day = dayById.get(strip.dayId);
      for (const row of waiting) row.day = day;
      waiting = [];
      rows.push({ index, key: `break:${strip.dayId}`, strip, day, startsUnscheduled });
    } else {
      rows.push({ index, key: `banner:${banners++}`, strip, startsUnscheduled });
    }
  });
  return rows;
}

/**
 * Where a dragged strip lands when dropped on the strip at `onto`: in front of it. Taking the strip
 * out first shifts the places below it up by one.
 */
export function dropIndex(from: number, onto: number): number {
  return from < onto ? onto - 1 : onto;
}

/** A day longer than five pages. */
export const longDayEighths = 40;

/** The height of a day's bar, in percent: its eighths against the longest day, or six pages. */
export function dayBarHeight(eighths: number, longest: number): number {
  return Math.max(8, (eighths / Math.max(48, longest)) * 100);
}

/** The title of a day's tile: "Day 2, Tue, Jan 6: 4 3/8 pages". */
export function dayTileTitle(day: Pick<ScheduledDay, 'label' | 'shortDate' | 'pages'>): string {
  return `${day.label}${day.shortDate ? `, ${day.shortDate}` : ''}: ${day.pages} pages`;
}

export function plural(count: number, one: string, many: string): string {
  return `${count} ${count === 1 ? one : many}`;
}

/** The bar's count: "3 days", with " · 2 not scheduled" while scenes wait. */
export function dayCountText(days: number, unscheduled: number): string {
  return `${plural(days, 'day', 'days')}${unscheduled > 0 ? ` · ${unscheduled} not scheduled` : ''}`;
}
