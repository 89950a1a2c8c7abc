import type { WorkspaceStore } from '../workspaceStore';
import type { Toasts } from './toasts';

// Every part goes through the one history, so a change of any of them is a new last step.
function versionsOf(store: WorkspaceStore): string {
  return (['document', 'production', 'budget'] as const).map((part) => store.version(part)).join();
}

/**
 * Shows a toast whose Undo takes back the command just run. Once the script or a planning record
 * changes again the last step is no longer that command, so the toast goes rather than undo something else.
 */
export function showUndoToast(store: WorkspaceStore, toasts: Pick<Toasts, 'show' | 'dismiss' | 'subscribe' | 'current'>, message: string, undo: () => void): void {
  const versions = versionsOf(store);
  const toast = toasts.show({ message, undo });
  const stopFollowing = store.subscribe(() => {
    if (versionsOf(store) !== versions) toasts.dismiss(toast.id);
  });
  const stopWatching = toasts.subscribe(() => {
    if (toasts.current?.id === toast.id) return;
    stopFollowing();
    stopWatching();
  });
}
