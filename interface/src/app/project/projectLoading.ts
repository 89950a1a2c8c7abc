import type { Core } from '../../core/core';
import { entryKeys, type LocalEntries } from './localEntries';
import type { JsonObject, LaterEntry, PlanningPart, PlanningValues, Previs } from './planningParts';

/** The project's parts as the core writes them when it has none: the empty records. */
export function emptyPlanning(core: Core): PlanningValues {
  const project = JSON.parse(core.call('project.write', {})) as PlanningValues;
  return { previs: project.previs, production: project.production, budget: project.budget, later: [] };
}

/** Starts the workspace from the built-in sample script, with nothing to undo. */
export function loadSampleScript(core: Core): void {
  const sample = core.call('fountain.readSampleScript', {});
  core.call('workspace.loadDocument', { text: JSON.stringify(sample) });
}

function isObject(value: unknown): value is JsonObject {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

// FIXME: production and budget have no readers of their own yet: an object is kept as it is, as
// the project file's reader keeps it.
function readRecord(text: string): JsonObject {
  const value: unknown = JSON.parse(text);
  if (!isObject(value)) throw new Error('not a record');
  return value;
}

/** The planning parts by their local entry, each with the reader of its stored text; a reader throws on what it refuses. */
export function planningReaders(core: Core): Array<{ part: PlanningPart; key: string; read: (text: string) => unknown }> {
  return [
    { part: 'previs', key: entryKeys.previs, read: (text) => core.call('project.readPrevis', { text }) as Previs },
    { part: 'production', key: entryKeys.production, read: readRecord },
    { part: 'budget', key: entryKeys.budget, read: readRecord },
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
 * Loads the five parts from the local entries into the core's workspace and the planning values.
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
  const planning = { ...empty };
  for (const { part, key, read } of planningReaders(core)) {
    (planning as Record<PlanningPart, unknown>)[part] = load(key, read, () => empty[part]);
  }
  return { planning, keptAside };
}
