import type { Core } from '../../core/core';
import { entryKeys, type LocalEntries } from './localEntries';
import type { LaterEntry, PlanningPart, PlanningValues, Previs } from './planningParts';

/** The project's parts as the core writes them when it has none: the empty records. */
export function emptyPlanning(core: Core): PlanningValues {
  const project = JSON.parse(core.call('project.write', {})) as PlanningValues;
  return { previs: project.previs, later: [] };
}

/** Starts the workspace from the built-in sample script, with nothing to undo. */
export function loadSampleScript(core: Core): void {
  const sample = core.call('fountain.readSampleScript', {});
  core.call('workspace.loadDocument', { text: JSON.stringify(sample) });
}

/**
 * A stored production or budget record as a value for its reader. The readers take anything and drop
 * what doesn't fit; a stored text that isn't a record at all is refused, so that it is kept aside
 * rather than replaced by an empty record at the next save.
 */
export function storedRecord(text: string): Record<string, unknown> {
  const value: unknown = JSON.parse(text);
  if (typeof value !== 'object' || value === null || Array.isArray(value)) throw new Error('not a record');
  return value as Record<string, unknown>;
}

/** The production and budget records by their local entry. */
export const recordEntries = [
  { record: 'production', key: entryKeys.production },
  { record: 'budget', key: entryKeys.budget },
] as const;

/** The planning parts by their local entry, each with the reader of its stored text; a reader throws on what it refuses. */
export function planningReaders(core: Core): Array<{ part: PlanningPart; key: string; read: (text: string) => unknown }> {
  return [
    { part: 'previs', key: entryKeys.previs, read: (text) => core.call('project.readPrevis', { text }) as Previs },
    { part: 'later', key: entryKeys.later, read: (text) => core.call('project.readLaterList', { text }) as LaterEntry[] },
  ];
}

/** What each part is called when the writer is told it couldn't be read. */
const partNames: Record<string, string> = {
  [entryKeys.draft]: 'script',
  [entryKeys.previs]: 'previs and references',
  [entryKeys.production]: 'production plan',
  [entryKeys.budget]: 'budget',
  [entryKeys.later]: 'list of ideas for later',
};

export interface LoadedProject {
  planning: PlanningValues;
  /** The parts whose stored value couldn't be read and was newly kept aside, by name. */
  keptAside: string[];
}

/**
 * Loads the five parts from the local entries: the script and both records into the core's workspace,
 * the others into the planning values.
 * A missing entry gives the part's default (the sample script for the document). An entry that
 * can't be read gives the default too, but its stored value is first kept aside, so that the next
 * save can't replace the writer's work with the default.
 */
export function loadProject(core: Core, entries: LocalEntries): LoadedProject {
  const empty = emptyPlanning(core);
  const keptAside: string[] = [];

  function load<T>(key: string, read: (text: string) => T, fallback: () => T): T {
    const found = entries.found(key);
    if (found && 'text' in found) {
      try {
        return read(found.text);
      } catch {
        if (entries.keepAside(key, found.stored)) keptAside.push(partNames[key]);
        return fallback();
      }
    }
    if (found && entries.keepAside(key, found.unreadable)) keptAside.push(partNames[key]);
    return fallback();
  }

  load(
    entryKeys.draft,
    (text) => core.call('workspace.loadDocument', { text }),
    () => loadSampleScript(core),
  );
  const records: { production?: unknown; budget?: unknown } = {};
  for (const { record, key } of recordEntries) records[record] = load<unknown>(key, storedRecord, () => undefined);
  core.call('production.load', records);
  const planning = { ...empty };
  for (const { part, key, read } of planningReaders(core)) {
    (planning as Record<PlanningPart, unknown>)[part] = load(key, read, () => empty[part]);
  }
  return { planning, keptAside };
}
