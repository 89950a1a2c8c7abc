import type { Host } from '../../platform/host';
import { projectName } from '../project/autosave';
import type { EarlierVersion } from '../shell/shellCommands';
import type { WorkspaceStore } from '../workspaceStore';

/** The most versions the File menu lists. */
export const menuVersions = 15;

export const noVersionYet = 'None yet: one is kept every ten minutes';
export const versionNotOpened = "That earlier version couldn't be opened.";
export const restoredVersion = (when: string) => `Restored the version from ${when}.`;

/** The stamp of a version's file name: the number between its last two dots, when it is a positive one. */
export function versionStamp(fileName: string): number | null {
  const parts = fileName.split('.');
  if (parts.length < 3) return null;
  const text = parts[parts.length - 2];
  const stamp = /^\+?\d+$/.test(text) ? Number(text) : NaN;
  return Number.isSafeInteger(stamp) && stamp > 0 ? stamp : null;
}

/** A stamp as the local date and time. */
export function versionLabel(stamp: number): string {
  return new Date(stamp).toLocaleString(undefined, { dateStyle: 'medium', timeStyle: 'short' });
}

/** The versions the host lists for a project, newest first, labelled; names without a time are left out. */
export function listedVersions(fileNames: string[]): EarlierVersion[] {
  const versions: EarlierVersion[] = [];
  for (const fileName of [...fileNames].reverse()) {
    const stamp = versionStamp(fileName);
    if (stamp !== null) versions.push({ id: fileName, label: versionLabel(stamp) });
  }
  return versions;
}

export interface EarlierVersionParts {
  host: Host;
  store: WorkspaceStore;
  /** The success toast, with an Undo that takes the restore back when it changed anything. */
  restored(message: string, undoable: boolean): void;
  notify(text: string): void;
}

/**
 * File > Earlier Versions inside the desktop app: the project's timed versions kept by the host's
 * store, and restoring one as a single step the writer can undo. Only the script is replaced.
 */
export class EarlierVersions {
  readonly #parts: EarlierVersionParts;
  #list: EarlierVersion[] = [];
  #asked = 0;
  readonly #listeners = new Set<() => void>();

  constructor(parts: EarlierVersionParts) {
    this.#parts = parts;
  }

  get list(): EarlierVersion[] {
    return this.#list;
  }

  subscribe(listener: () => void): () => void {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }

  /** Asks the host again; a failure gives an empty list. An older answer that comes late is dropped. */
  async refresh(): Promise<void> {
    const asked = ++this.#asked;
    let list: EarlierVersion[] = [];
    try {
      list = listedVersions(await this.#parts.host.invoke<string[]>('list_backups', { name: projectName(this.#parts.store) }));
    } catch {
      list = [];
    }
    if (asked !== this.#asked) return;
    this.#list = list;
    for (const listener of [...this.#listeners]) listener();
  }

  async restore(fileName: string): Promise<void> {
    const { host, store, restored, notify } = this.#parts;
    const stamp = versionStamp(fileName);
    let opened: { unchanged?: true };
    try {
      const text = await host.invoke<string>('load_backup', { name: projectName(store), file: fileName });
      const project: unknown = JSON.parse(text);
      const document = typeof project === 'object' && project !== null ? (project as { document?: unknown }).document : undefined;
      if (typeof document !== 'object' || document === null) throw new Error('no document');
      // The core's document reader checks it; a refused one changes nothing.
      opened = store.run('document.open', { text: JSON.stringify(document) });
    } catch {
      notify(versionNotOpened);
      return;
    }
    restored(restoredVersion(stamp === null ? 'earlier' : versionLabel(stamp)), !opened.unchanged);
  }
}
