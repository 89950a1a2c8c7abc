import { useMemo } from 'react';
import type { Alert, Approval, Conflict, SceneEntry, Schedule, ScheduledDay } from '../../core/productionTypes';
import { productionStoreOf, useProduction } from '../../app/production/productionStore';
import { usePartVersion, useWorkspace, type WorkspaceStore } from '../../app/workspaceStore';
import { boardRows, type StripRow } from './board';
import type { ContactLike } from './changeMail';

export interface DayOutOfDays {
  days: string[];
  rows: { name: string; codes: string[] }[];
  legend: string;
}

/** Everything the board draws, asked of the core once per change of the script or the production. */
export interface Stripboard {
  scenes: SceneEntry[];
  /** The board as every view shows it: the first schedule, synced with the script. */
  schedule: Schedule | null;
  days: ScheduledDay[];
  unscheduled: string[];
  rows: StripRow[];
  /** Each scene's length as pagination writes it ("1 3/8"), by scene id. */
  sceneEighths: Map<string, string>;
  dayOutOfDays: DayOutOfDays;
  conflicts: Conflict[];
  /** Whether changes are tracked: the told board is this board. */
  tracking: boolean;
  changes: Alert[];
  approval: { approval: Approval | null; changed: boolean };
  contacts: ContactLike[];
  /** How many shots the shot list plans for each scene. */
  shots: Map<string, number>;
  title: string;
}

const noChart: DayOutOfDays = { days: [], rows: [], legend: '' };

function listOf(value: unknown): Record<string, unknown>[] {
  return Array.isArray(value) ? value.filter((item): item is Record<string, unknown> => typeof item === 'object' && item !== null) : [];
}

function contactOf(record: Record<string, unknown>): ContactLike {
  return {
    id: String(record.id),
    name: typeof record.name === 'string' ? record.name : undefined,
    email: typeof record.email === 'string' ? record.email : undefined,
  };
}

/** Reads the board and what surrounds it: a fixed number of core calls, however long the board. */
export function readStripboard(store: WorkspaceStore): Stripboard {
  const records = productionStoreOf(store);
  const call: typeof records.query = (op, args) => records.query(op, args);
  const { production } = records;
  const scenes = call('production.scenes', {});
  const schedule = call('schedule.sync', {});
  const title = store.query('document', 'document.get', {}).document.titlePage.title;
  const contacts = listOf(production.contacts).map(contactOf);
  const shots = new Map<string, number>();
  for (const shot of listOf(production.shots)) {
    const sceneId = String(shot.sceneId);
    shots.set(sceneId, (shots.get(sceneId) ?? 0) + 1);
  }
  // Messages name the project; a missing title reads "Untitled" as in the other outputs.
  const common = { scenes, contacts, shots, title: (typeof title === 'string' ? title.trim() : '') || 'Untitled' };
  if (!schedule) {
    return {
      ...common,
      schedule: null,
      days: [],
      unscheduled: [],
      rows: [],
      sceneEighths: new Map(),
      dayOutOfDays: noChart,
      conflicts: [],
      tracking: false,
      changes: [],
      approval: { approval: null, changed: false },
    };
  }
  const { days, unscheduled } = call('schedule.days', {});
  const notified = production.notified as { id?: unknown } | undefined;
  return {
    ...common,
    schedule,
    days,
    unscheduled,
    rows: boardRows(schedule, scenes, days, unscheduled.length),
    sceneEighths: new Map(store.query('document', 'pages.sceneEighths', {}).map((entry) => [entry.sceneId, entry.text])),
    dayOutOfDays: call('schedule.dayOutOfDays', {}),
    conflicts: call('schedule.conflicts', {}),
    tracking: notified?.id === schedule.id,
    changes: call('schedule.changes', {}),
    approval: call('approval.latest', { subject: 'schedule' }),
  };
}

/** The board, read again whenever the script or the production record has a new version. */
export function useStripboard(): Stripboard {
  const store = useWorkspace();
  const documentVersion = usePartVersion('document');
  const { productionVersion } = useProduction();
  // The versions are what make the answer change.
  return useMemo(() => readStripboard(store), [store, documentVersion, productionVersion]);
}
