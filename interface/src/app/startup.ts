import { loadCore } from '../core/loadCore';
import type { Core } from '../core/core';
import { connectHost, type Host } from '../platform/host';
import { openSampleWhenEmpty } from './sampleStart';
import { WorkspaceStore } from './workspaceStore';

export interface Started {
  core: Core;
  store: WorkspaceStore;
  host: Host;
  /** The host's own version, when the app runs inside it. */
  hostVersion: string | null;
}

/** Everything the workspace needs before it first draws. */
export async function start(): Promise<Started> {
  const host = connectHost();
  const [core, hostVersion] = await Promise.all([
    loadCore(),
    host.inside ? host.invoke<string>('app_version') : Promise.resolve(null),
  ]);
  const store = new WorkspaceStore(core);
  openSampleWhenEmpty(store);
  return { core, store, host, hostVersion };
}
