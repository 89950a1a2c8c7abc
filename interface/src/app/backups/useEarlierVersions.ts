import { useEffect, useMemo, useSyncExternalStore } from 'react';
import { showUndoToast } from '../feedback/undoToast';
import { raiseNotice } from '../feedback/notices';
import type { ShellCommands } from '../shell/shellCommands';
import type { Started } from '../startup';
import { EarlierVersions } from './earlierVersions';

/**
 * File > Earlier Versions for the shell, inside the desktop app only. The list is asked for again
 * after each save: the only moment the host keeps or prunes a version, or hears of a new title.
 */
export function useEarlierVersions(started: Started): ShellCommands['earlierVersions'] {
  const { host, store, project } = started;
  const versions = useMemo(
    () =>
      host.inside
        ? new EarlierVersions({
            host,
            store,
            notify: (text) => raiseNotice(text),
            restored: (message, undoable) =>
              undoable ? showUndoToast(store, project.toasts, message, () => project.commands.undoLastStep()) : project.toasts.show({ message }),
          })
        : null,
    [host, store, project],
  );

  useEffect(() => {
    if (!versions) return;
    void versions.refresh();
    // A new title reaches the host's store with the next save, two seconds later: so does the list.
    return project.status.subscribe(() => void versions.refresh());
  }, [versions, project]);

  const list = useSyncExternalStore(
    (listener) => versions?.subscribe(listener) ?? (() => {}),
    () => versions?.list ?? null,
  );
  return useMemo(() => (versions && list ? { list, restore: (id: string) => void versions.restore(id) } : undefined), [versions, list]);
}
