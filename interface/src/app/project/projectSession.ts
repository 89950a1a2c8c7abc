import type { Core } from '../../core/core';
import { offerDownload, type OfferDownload } from '../../platform/download';
import type { Host } from '../../platform/host';
import type { KeyValueStorage } from '../../platform/storage';
import { NewDraftOffers } from '../compare/newDraft';
import { clearNotice, raiseNotice } from '../feedback/notices';
import { Toasts } from '../feedback/toasts';
import { WorkspaceStore } from '../workspaceStore';
import { Autosave } from './autosave';
import { CloseWarning } from './closeWarning';
import { keychainState, loadFileKey } from './fileKey';
import { KeychainWatch } from './keychainWatch';
import { holdsSealedEntries, LocalEntries } from './localEntries';
import { keepAsideNotice, keychainUnavailable, keptUnencrypted } from './messages';
import { PlanningParts } from './planningParts';
import { ProjectCommands } from './projectCommands';
import { loadProject } from './projectLoading';
import { SaveStatusHolder } from './saveStatus';

/** The open project with everything that keeps it: its parts, its entries, autosave, feedback and commands. */
export interface ProjectSession {
  store: WorkspaceStore;
  planning: PlanningParts;
  entries: LocalEntries;
  status: SaveStatusHolder;
  autosave: Autosave;
  toasts: Toasts;
  commands: ProjectCommands;
  /** Waits for a locked keychain to open, when that is what kept the file key away. */
  keychain: KeychainWatch;
  /** Asks before the desktop window closes on work only the window holds. */
  closeWarning: CloseWarning;
  /** A script being opened that looks like a new draft, waiting for the writer's choice. */
  newDrafts: NewDraftOffers;
  /** Notices to raise once the window is drawn: stored work kept aside, a keychain out of reach. */
  startupNotices: string[];
}

export interface SessionOptions {
  core: Core;
  host: Host;
  storage: KeyValueStorage;
  /** Where notices are raised; the window. */
  target?: EventTarget;
  download?: OfferDownload;
  now?: () => number;
}

/**
 * Opens the project before the window first draws: loads the file key through the host (inside
 * the desktop app), reads the five parts from local storage, and starts autosave.
 */
export async function openProjectSession(options: SessionOptions): Promise<ProjectSession> {
  const { core, host, storage } = options;
  const target = options.target ?? window;
  const now = options.now ?? Date.now;
  const fileKey = host.inside ? await loadFileKey(host) : null;
  const keychain = fileKey && 'failed' in fileKey ? await keychainState(host) : null;
  // A desktop with no credential store at all keeps the entries plain, as a browser does, so the work
  // outlives the window; but never over work sealed with a key from before.
  const unencrypted = keychain === 'absent' && !holdsSealedEntries(storage);
  const entries = await LocalEntries.open(storage, unencrypted ? null : fileKey);
  const loaded = loadProject(core, entries);
  const store = new WorkspaceStore(core);
  const planning = new PlanningParts(loaded.planning);
  const place = !host.inside ? 'browser' : unencrypted ? 'unencrypted' : 'mac';
  const status = new SaveStatusHolder(
    entries.mode === 'withheld' ? { state: 'held' } : { state: 'saved', at: now(), place },
  );
  const notify = (text: string) => raiseNotice(text, target);
  const autosave = new Autosave({ store, planning, entries, host, status, notify, now });
  const toasts = new Toasts();
  const newDrafts = new NewDraftOffers();
  const commands = new ProjectCommands({
    store,
    planning,
    autosave,
    host,
    toasts,
    notify,
    clearNotice: () => clearNotice(target),
    download: options.download ?? offerDownload,
    newDrafts,
  });
  const watch = new KeychainWatch({
    host,
    store,
    planning,
    entries,
    locked: keychain === 'locked',
    autosave,
    toasts,
    clearNotice: () => clearNotice(target),
  });
  const startupNotices: string[] = [];
  if (loaded.keptAside.length > 0) startupNotices.push(keepAsideNotice(loaded.keptAside));
  if (entries.mode === 'withheld') startupNotices.push(keychainUnavailable);
  if (unencrypted) startupNotices.push(keptUnencrypted);
  return {
    store,
    planning,
    entries,
    status,
    autosave,
    toasts,
    commands,
    keychain: watch,
    closeWarning: new CloseWarning(),
    newDrafts,
    startupNotices,
  };
}
