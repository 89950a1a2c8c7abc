import { useEffect, useMemo, useSyncExternalStore } from 'react';
import { browserStorage } from '../../platform/storage';
import { projectText } from '../project/autosave';
import type { ShellCommands } from '../shell/shellCommands';
import type { Started } from '../startup';
import { BackupSchedule } from './backupSchedule';

/** The folder backups' schedule inside the desktop app (none outside it), and Back up now for the shell. */
export function useBackups(started: Started): { schedule: BackupSchedule | null; backUpNow: ShellCommands['backUpNow'] } {
  const { host, core, project } = started;
  const schedule = useMemo(
    () =>
      host.inside
        ? new BackupSchedule({
            core,
            host,
            store: project.store,
            planning: project.planning,
            storage: browserStorage(),
            projectText: () => projectText(project.store, project.planning),
            now: () => Date.now(),
          })
        : null,
    [host, core, project],
  );
  useEffect(() => {
    if (!schedule) return;
    void schedule.start();
    return () => schedule.stop();
  }, [schedule]);
  const state = useSyncExternalStore(
    (listener) => schedule?.subscribe(listener) ?? (() => {}),
    () => schedule?.state ?? null,
  );
  const backUpNow = useMemo(
    () =>
      schedule && state
        ? { enabled: state.folder !== null && !state.busy && state.settings.formats.length > 0, run: () => void schedule.backUpNow() }
        : undefined,
    [schedule, state],
  );
  return { schedule, backUpNow };
}
