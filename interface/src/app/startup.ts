import { Spelling } from '../aids/spelling/spelling';
import { loadCore } from '../core/loadCore';
import type { Core } from '../core/core';
import { connectHost, type Host } from '../platform/host';
import { browserStorage } from '../platform/storage';
import { Notices, raiseNotice } from './feedback/notices';
import { downloadMessage, type DownloadOutcome } from './export/downloadOutcomes';
import { MediaStore } from './project/mediaStore';
import { openProjectSession, type ProjectSession } from './project/projectSession';
import type { WorkspaceStore } from './workspaceStore';

export interface Started {
  core: Core;
  store: WorkspaceStore;
  host: Host;
  /** The host's own version, when the app runs inside it. */
  hostVersion: string | null;
  project: ProjectSession;
  notices: Notices;
  spelling: Spelling;
  /** The bytes of uploaded media files on this device. */
  media: MediaStore;
}

/** Everything the workspace needs before it first draws, the open project included. */
export async function start(): Promise<Started> {
  const host = connectHost();
  const notices = new Notices();
  notices.listen(window);
  const [core, hostVersion] = await Promise.all([
    loadCore(),
    host.inside ? host.invoke<string>('app_version') : Promise.resolve(null),
  ]);
  const project = await openProjectSession({ core, host, storage: browserStorage() });
  project.autosave.start(window);
  // Inside the host, closing the window waits for the last sealed writes and the project's save.
  if (host.inside) {
    await host.listen('window-close-requested', () => {
      // Work only the window holds (a locked keychain) isn't let go without asking.
      if (project.autosave.holdsUnsavedWork) {
        void host.invoke('plugin:window|keep_open');
        project.closeWarning.show();
        return;
      }
      void project.autosave.finish().finally(() => host.invoke('plugin:window|close_ready'));
    });
    // Exports land in the Downloads folder; the writer hears where, or why not.
    await host.listen<DownloadOutcome>('download', (outcome) => {
      const message = downloadMessage(outcome);
      if (message?.kind === 'toast') project.toasts.show({ message: message.text });
      else if (message) raiseNotice(message.text);
    });
  }
  for (const text of project.startupNotices) raiseNotice(text);
  project.keychain.start();
  return {
    core,
    store: project.store,
    host,
    hostVersion,
    project,
    notices,
    spelling: new Spelling(browserStorage()),
    media: new MediaStore(),
  };
}
