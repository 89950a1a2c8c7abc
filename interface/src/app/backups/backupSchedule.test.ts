import { describe, expect, test } from 'vitest';
import type { Core } from '../../core/core';
import { FakeHost } from '../../platform/fakeHost';
import type { PlanningParts } from '../project/planningParts';
import type { WorkspaceStore } from '../workspaceStore';
import { BackupSchedule, type BackupFile } from './backupSchedule';
import { backupSettingsKey } from './backupSettings';

// 2026-03-01 12:00 local time.
const noon = new Date(2026, 2, 1, 12).getTime();

// The schedule around stand-ins: a core whose writers answer small texts, and a host with a folder.
function setUp(stored?: object) {
  const listeners = new Set<() => void>();
  const subscribable = { subscribe: (listener: () => void) => (listeners.add(listener), () => listeners.delete(listener)) };
  const core = {
    call: (op: string, args: { kind?: string }) => {
      if (op === 'document.get') return { document: { titlePage: { title: 'Night Ferry' } } };
      if (op === 'project.name') return 'Night Ferry';
      if (op === 'export.scriptFile') return { text: `${args.kind} text` };
      throw new Error(`no ${op}`);
    },
    callBytes: () => ({ result: {}, bytes: new TextEncoder().encode('%PDF') }),
  } as unknown as Core;
  const writes: BackupFile[][] = [];
  let folder: string | null = '/media/drive';
  let answer: (() => Promise<null>) | null = null;
  const host = new FakeHost({
    backup_folder: () => folder,
    write_backup: (args) => {
      writes.push(args.files as BackupFile[]);
      if (folder === null) throw new Error("The backup folder isn't available. Is the drive connected?");
      return answer ? answer() : null;
    },
  });
  const values = new Map<string, string>();
  if (stored) values.set(backupSettingsKey, JSON.stringify(stored));
  const clock = { now: noon };
  const schedule = new BackupSchedule({
    core,
    host,
    store: subscribable as unknown as WorkspaceStore,
    planning: subscribable as unknown as PlanningParts,
    storage: { getItem: (key) => values.get(key) ?? null, setItem: (key, value) => values.set(key, value), removeItem: (key) => values.delete(key) },
    projectText: () => '{"app":"quillane"}',
    now: () => clock.now,
  });
  return {
    schedule,
    host,
    writes,
    clock,
    stored: () => JSON.parse(values.get(backupSettingsKey) ?? 'null'),
    change: () => listeners.forEach((listener) => listener()),
    removeDrive: (away: boolean) => (folder = away ? null : '/media/drive'),
    holdWrites: (held: (() => Promise<null>) | null) => (answer = held),
  };
}

describe('the backup schedule', () => {
  test('backs up at start, then only when something changed and the interval has passed', async () => {
    const t = setUp();
    await t.schedule.start();
    expect(t.writes).toHaveLength(1);
    expect(t.writes[0].map((file) => file.name)).toEqual(['Night Ferry 2026-03-01.pdf', 'Night Ferry 2026-03-01.quillane']);
    expect(atob(t.writes[0][1].data)).toBe('{"app":"quillane"}');
    expect(t.stored()).toEqual({ on: true, formats: ['pdf', 'quillane'], every: 30, last: noon });

    t.clock.now += 60 * 60_000;
    await t.schedule.tick();
    expect(t.writes).toHaveLength(1); // nothing changed
    t.change();
    t.clock.now = noon + 29 * 60_000;
    await t.schedule.tick();
    expect(t.writes).toHaveLength(1); // too soon
    t.clock.now = noon + 30 * 60_000;
    await t.schedule.tick();
    expect(t.writes).toHaveLength(2);
    t.schedule.stop();
  });

  test('all four formats in the order of the table', async () => {
    const t = setUp({ formats: ['quillane', 'fountain', 'pdf', 'fdx'] });
    await t.schedule.start();
    expect(t.writes[0].map((file) => [file.name, atob(file.data)])).toEqual([
      ['Night Ferry 2026-03-01.pdf', '%PDF'],
      ['Night Ferry 2026-03-01.fdx', 'fdx text'],
      ['Night Ferry 2026-03-01.fountain', 'fountain text'],
      ['Night Ferry 2026-03-01.quillane', '{"app":"quillane"}'],
    ]);
    t.schedule.stop();
  });

  test('one backup at a time, and a change made while one is written counts for the next', async () => {
    const t = setUp({ on: false });
    await t.schedule.start();
    let finish = () => {};
    t.holdWrites(() => new Promise((resolve) => (finish = () => resolve(null))));
    const first = t.schedule.backUpNow();
    await Promise.resolve();
    expect(t.schedule.state.busy).toBe(true);
    await t.schedule.backUpNow(); // Back up now during a backup
    t.change();
    finish();
    await first;
    expect(t.writes).toHaveLength(1);
    t.holdWrites(null);
    await t.schedule.change({ on: true });
    t.clock.now += 30 * 60_000;
    await t.schedule.tick();
    expect(t.writes).toHaveLength(2);
    t.schedule.stop();
  });

  test('a failure is kept with the host\'s sentence, and the schedule resumes when the folder is back', async () => {
    const t = setUp();
    t.removeDrive(true);
    await t.schedule.start();
    expect(t.writes).toHaveLength(0); // no folder: no schedule
    t.removeDrive(false);
    await t.schedule.tick();
    expect(t.writes).toHaveLength(1);

    t.removeDrive(true);
    t.change();
    await t.schedule.backUpNow();
    expect(t.stored().lastError).toBe("The backup folder isn't available. Is the drive connected?");
    expect(t.schedule.state.folder).toBeNull();
    t.removeDrive(false);
    t.clock.now += 30 * 60_000;
    await t.schedule.tick();
    expect(t.writes).toHaveLength(3);
    expect(t.stored().lastError).toBeUndefined();
    t.schedule.stop();
  });

  test('with no format chosen nothing is written', async () => {
    const t = setUp({ formats: ['docx'] });
    await t.schedule.start();
    await t.schedule.backUpNow();
    expect(t.writes).toHaveLength(0);
    t.schedule.stop();
  });
});
