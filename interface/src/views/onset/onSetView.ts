import type { DailyReport, DayProgress, ProductionRecord, SceneEntry, ScheduledDay, Shot, Take, TakeStatus } from '../../core/productionTypes';
import { sceneNumbers } from '../stripboard/board';

export const takeStatuses: readonly { id: TakeStatus; label: string }[] = [
  { id: 'good', label: 'Good' },
  { id: 'ng', label: 'No good' },
  { id: 'false_start', label: 'False start' },
  { id: 'incomplete', label: 'Incomplete' },
  { id: 'wild', label: 'Wild track' },
];

export type ReportTime = 'crewCall' | 'firstShot' | 'lunchStart' | 'lunchEnd' | 'firstShotAfterLunch' | 'cameraWrap' | 'lastOut';
export type ReportNote = 'weather' | 'delays' | 'safety' | 'equipment' | 'notes';

export const reportTimes: readonly { field: ReportTime; label: string }[] = [
  { field: 'crewCall', label: 'Crew call' },
  { field: 'firstShot', label: 'First shot' },
  { field: 'lunchStart', label: 'Lunch' },
  { field: 'lunchEnd', label: 'Back in' },
  { field: 'firstShotAfterLunch', label: 'First shot after lunch' },
  { field: 'cameraWrap', label: 'Camera wrap' },
  { field: 'lastOut', label: 'Last person out' },
];

export const reportNotes: readonly { field: ReportNote; label: string; placeholder?: string }[] = [
  { field: 'weather', label: 'Weather' },
  { field: 'delays', label: 'Delays and why' },
  { field: 'safety', label: 'Accidents and injuries', placeholder: 'None' },
  { field: 'equipment', label: 'Equipment' },
  { field: 'notes', label: 'Notes' },
];

export type Progress = 'done' | 'partial' | 'none';
export const progressChoices: readonly { id: Progress; label: string }[] = [
  { id: 'none', label: 'Not shot' },
  { id: 'partial', label: 'Part' },
  { id: 'done', label: 'Done' },
];

function listOf<T>(value: unknown): T[] {
  return Array.isArray(value) ? (value.filter((item) => typeof item === 'object' && item !== null) as T[]) : [];
}

export const takesOf = (production: ProductionRecord): Take[] => listOf<Take>(production.takes);
export const shotsOf = (production: ProductionRecord): Shot[] => listOf<Shot>(production.shots);

/** The UTC calendar date, as the board stores dates. */
export function utcDate(now: Date = new Date()): string {
  return now.toISOString().slice(0, 10);
}

/** The current local time as a 24-hour clock text, "07:05". */
export function clockNow(now: Date = new Date()): string {
  const pad = (value: number) => String(value).padStart(2, '0');
  return `${pad(now.getHours())}:${pad(now.getMinutes())}`;
}

/** The day picked, else the day dated today, else the first. */
export function shownDay(days: readonly ScheduledDay[], pickedId: string | null, today: string): ScheduledDay | undefined {
  return days.find((day) => day.id === pickedId) ?? days.find((day) => day.date === today) ?? days[0];
}

/** Each day's number of takes, by day id. */
export function takeCounts(takes: readonly Take[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const take of takes) if (take.dayId) counts.set(take.dayId, (counts.get(take.dayId) ?? 0) + 1);
  return counts;
}

/** "{number}. {location}", the heading when the scene has no location. */
export function sceneLabel(scene: SceneEntry, number: string): string {
  return `${number}. ${scene.location || scene.heading}`;
}

export interface SceneOption {
  id: string;
  label: string;
}

/** The day's scenes first, in script order, then every other scene not omitted, marked " (not today)". */
export function loggerScenes(scenes: readonly SceneEntry[], day: ScheduledDay): SceneOption[] {
  const numbers = sceneNumbers(scenes);
  const today = new Set(day.sceneIds);
  const label = (scene: SceneEntry) => sceneLabel(scene, numbers.get(scene.id) ?? '');
  return [
    ...scenes.filter((scene) => today.has(scene.id)).map((scene) => ({ id: scene.id, label: label(scene) })),
    ...scenes.filter((scene) => !today.has(scene.id) && !scene.omitted).map((scene) => ({ id: scene.id, label: `${label(scene)} (not today)` })),
  ];
}

/** The scene and camera the logger starts with: those of the day's last take, else the first scene and "A". */
export function loggerStart(dayTakes: readonly Take[], options: readonly SceneOption[]): { sceneId: string; camera: string } {
  const last = dayTakes.at(-1);
  const sceneId = last && options.some((option) => option.id === last.sceneId) ? last.sceneId : (options[0]?.id ?? '');
  return { sceneId, camera: last ? (last.camera ?? '') : 'A' };
}

const cut = (text: string, length: number) => Array.from(text).slice(0, length).join('');

/** "{number} · {size} {description}", the description cut to 40 characters. */
export function shotChoiceLabel(shot: Shot): string {
  return `${shot.number} · ${shot.size} ${cut(shot.description, 40)}`.trimEnd();
}

export interface SlateGroup {
  slate: string;
  /** The shot of the slate's takes, when one was picked and is still planned. */
  shot: Shot | null;
  /** " · {size} {description}" of that shot, or nothing. */
  shotText: string;
  /** Newest first. */
  takes: Take[];
}

/** The day's takes by slate: the slate started most recently first, in each the newest take first. */
export function slateGroups(dayTakes: readonly Take[], shots: readonly Shot[]): SlateGroup[] {
  const shotById = new Map(shots.map((shot) => [shot.id, shot]));
  const groups = new Map<string, SlateGroup>();
  for (const take of dayTakes) {
    const key = take.slate.trim().toUpperCase();
    let group = groups.get(key);
    if (!group) {
      group = { slate: take.slate, shot: null, shotText: '', takes: [] };
      groups.set(key, group);
    }
    group.takes.push(take);
    const shot = take.shotId ? shotById.get(take.shotId) : undefined;
    if (shot && !group.shot) {
      group.shot = shot;
      group.shotText = ` · ${`${shot.size} ${shot.description}`.trim()}`;
    }
  }
  // A take put back by Undo goes back to its place among the numbers.
  for (const group of groups.values()) group.takes.sort((a, b) => b.take - a.take);
  return [...groups.values()].reverse();
}

export interface ReportScene {
  id: string;
  label: string;
  progress: Progress;
  pickedUp: boolean;
}

/** The scheduled scenes, then any completed or part-done scene that wasn't, marked picked up. */
export function reportScenes(day: ScheduledDay, report: DailyReport, scenes: readonly SceneEntry[]): ReportScene[] {
  const numbers = sceneNumbers(scenes);
  const byId = new Map(scenes.map((scene) => [scene.id, scene]));
  const done = new Set(report.completed);
  const part = new Set(report.partial);
  const row = (id: string, pickedUp: boolean): ReportScene => {
    const scene = byId.get(id);
    const label = scene ? sceneLabel(scene, numbers.get(id) ?? '') : 'A scene no longer in the script';
    return { id, label: pickedUp ? `${label} · picked up` : label, progress: done.has(id) ? 'done' : part.has(id) ? 'partial' : 'none', pickedUp };
  };
  const listed = new Set(day.sceneIds);
  const rows = day.sceneIds.map((id) => row(id, false));
  for (const id of [...report.completed, ...report.partial]) {
    if (listed.has(id)) continue;
    listed.add(id);
    rows.push(row(id, true));
  }
  return rows;
}

/** Scenes that could be added to the day's report: not listed yet and not omitted. */
export function addableScenes(scenes: readonly SceneEntry[], listed: readonly ReportScene[]): SceneOption[] {
  const numbers = sceneNumbers(scenes);
  const taken = new Set(listed.map((row) => row.id));
  return scenes.filter((scene) => !scene.omitted && !taken.has(scene.id)).map((scene) => ({ id: scene.id, label: sceneLabel(scene, numbers.get(scene.id) ?? '') }));
}

export interface ReportTotals {
  pagesToday: string;
  setupsTakes: string;
  circled: string;
  hours: string;
  toDate: string;
  againstBoard: string;
}

/** The daily report's totals as the screen writes them. */
export function reportTotals(progress: DayProgress): ReportTotals {
  const direction = progress.aheadEighths > 0 ? 'ahead' : 'to catch up';
  return {
    pagesToday: `${progress.pages.shot} of ${progress.pages.scheduled}`,
    setupsTakes: `${progress.setups} · ${progress.takes}`,
    circled: `${progress.circled} circled`,
    hours: progress.hours === null ? '-' : progress.hours.toFixed(1),
    toDate: `${progress.pages.done} of ${progress.pages.total} pages`,
    againstBoard: progress.aheadEighths === 0 ? 'On schedule' : `${progress.pages.ahead} ${direction}`,
  };
}
