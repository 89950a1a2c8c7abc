import type { Change } from '../../core/core';
import type { WorkspaceStore } from '../workspaceStore';
import type { Toast } from './shellCommands';

export const sceneOmittedToast = 'Scene omitted: its pages are gone and its number stays reserved. Undo brings it back.';
export const marksClearedToast = 'Revision marks cleared.';

function changed(change: Change): boolean {
  return !('unchanged' in change);
}

/** Today in UTC, as revisions are dated. */
export function revisionDate(now: Date = new Date()): string {
  return now.toISOString().slice(0, 10);
}

/** The core's sentence when no lettered scene number is left. */
export const outOfSceneSuffixes = 'Ran out of scene suffixes';

/**
 * The Revisions and Scene Numbers commands, each one change of the document through the core. `toast`
 * shows a message with an Undo button when the feedback area is wired.
 */
export function revisionCommands(store: WorkspaceStore, toast: Toast | undefined) {
  // Taken outside the editor, which catches up with the document on its own.
  const undo = () => store.run('workspace.undo', { delta: false });
  return {
    numberScenes: () => store.run('scenes.number', {}),
    renumberScenes: () => store.run('scenes.renumber', {}),
    omitScene(headingId: string) {
      if (changed(store.run('scenes.omit', { headingId }))) toast?.(sceneOmittedToast, { undo });
    },
    lockOrUnlockPages() {
      const locked = store.query('document', 'revisions.menu', {}).pagesLocked;
      if (locked) store.run('pages.unlock', {});
      else store.run('pages.lockWithSceneNumbers', {});
    },
    startRevision: () => store.run('revisions.start', { date: revisionDate() }),
    clearRevisionMarks() {
      if (changed(store.run('revisions.clearMarks', {}))) toast?.(marksClearedToast, { undo });
    },
  };
}
