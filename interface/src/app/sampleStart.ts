import type { WorkspaceStore } from './workspaceStore';

/**
 * Until the project's start-up loading is in place: a workspace that still holds the blank script
 * it starts with shows the built-in sample instead.
 */
export function openSampleWhenEmpty(store: WorkspaceStore): void {
  if (store.version('document') !== 0) return;
  const sample = store.core.call('fountain.readSampleScript', {});
  store.run('document.open', { text: JSON.stringify(sample) });
}
