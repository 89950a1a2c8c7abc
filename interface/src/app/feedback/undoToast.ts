import type { WorkspaceStore } from '../workspaceStore';
import type { Toasts } from './toasts';

/**
 * Shows a toast whose Undo takes back the command just run. Once the script changes again the last
 * step is no longer that command, so the toast goes rather than undo something else.
 */
export function showUndoToast(store: WorkspaceStore, toasts: Pick<Toasts, 'show' | 'dismiss' | 'subscribe' | 'current'>, message: string, undo: () => void): void {
  const version = store.version('document');
  const toast = toasts.show({ message, undo });
  const stopFollowing = store.subscribe(() => {
    if (store.version('document') !== version) toasts.dismiss(toast.id);
  });
  const stopWatching = toasts.subscribe(() => {
    if (toasts.current?.id === toast.id) return;
    stopFollowing();
    stopWatching();
  });
}
