import type { Toast } from '../shell/shellCommands';
import type { WorkspaceStore } from '../workspaceStore';

/** Whether the dialog's Rename button is on: a new name that isn't blank and isn't the chosen one in other letters. */
export function canRename(chosen: string, newName: string): boolean {
  const wanted = newName.trim();
  return chosen !== '' && wanted !== '' && wanted.toUpperCase() !== chosen.trim().toUpperCase();
}

/**
 * Renames a character through the core, which counts the places and words the toast; the toast
 * offers Undo only when something changed.
 */
export function renameCharacter(store: WorkspaceStore, toast: Toast, oldName: string, newName: string): void {
  const answer = store.run('characters.rename', { oldName, newName });
  if ('unchanged' in answer) toast(answer.message);
  // Taken outside the editor, which catches up with the document on its own.
  else toast(answer.message, { undo: () => store.run('workspace.undo', { delta: false }) });
}
