import type { Core } from '../../core/core';
import type { Host } from '../../platform/host';
import type { KeyValueStorage } from '../../platform/storage';
import { encodeBase64 } from '../project/base64';
import type { PlanningParts } from '../project/planningParts';
import type { WorkspaceStore } from '../workspaceStore';
import { backupFormats, backupSettingsKey, readBackupSettings, type BackupFormat, type BackupSettings } from './backupSettings';
import { localDate } from '../localDate';

export const tickMilliseconds = 60_000;
export const backupFailed = "The backup didn't go through.";

export interface BackupFile {
  name: string;
  data: string;
}

export interface BackupParts {
  core: Core;
  store: WorkspaceStore;
  planning: PlanningParts;
  host: Host;
  storage: KeyValueStorage;
  /** The project JSON, as Save a Copy writes it. */
  projectText(): string;
  now(): number;
}

export interface BackupState {
  settings: BackupSettings;
  /** The chosen backup folder while it exists; null when none is chosen or it is not there. */
  folder: string | null;
  busy: boolean;
}

const encoder = new TextEncoder();

/** One file per chosen format, in the table's order, named "{project name} {YYYY-MM-DD}{extension}". */
export function backupFiles(parts: BackupParts, formats: BackupFormat[], at: number): BackupFile[] {
  const { core } = parts;
  const title = core.call('document.get', {}).document.titlePage.title;
  const name = `${core.call('project.name', { title: typeof title === 'string' ? title : '' })} ${localDate(at)}`;
  const files: BackupFile[] = [];
  for (const format of backupFormats) {
    if (!formats.includes(format.id)) continue;
    let bytes: Uint8Array;
    if (format.id === 'pdf') bytes = core.callBytes('pdf.writeScript', { pages: 'all' }, new Uint8Array()).bytes;
    else if (format.id === 'quillane') bytes = encoder.encode(parts.projectText());
    else bytes = encoder.encode(core.call('export.scriptFile', { kind: format.id }).text);
    files.push({ name: `${name}${format.extension}`, data: encodeBase64(bytes) });
  }
  return files;
}

/**
 * The timed backups into the chosen folder, inside the desktop app only: a tick every minute, one at
 * start and one on a change of settings, each backing up when something changed and the interval has
 * passed. One backup runs at a time; a change made while one is being written counts for the next.
 */
export class BackupSchedule {
  readonly #parts: BackupParts;
  #state: BackupState;
  #changed = true;
  #timer: ReturnType<typeof setInterval> | null = null;
  readonly #listeners = new Set<() => void>();
  readonly #stops: Array<() => void> = [];

  constructor(parts: BackupParts) {
    this.#parts = parts;
    this.#state = { settings: readBackupSettings(parts.storage.getItem(backupSettingsKey)), folder: null, busy: false };
  }

  get state(): BackupState {
    return this.#state;
  }

  subscribe(listener: () => void): () => void {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }

  /** Asks for the folder, then ticks every minute while the window is open. */
  async start(): Promise<void> {
    const { store, planning } = this.#parts;
    this.#stops.push(store.subscribe(() => (this.#changed = true)));
    this.#stops.push(planning.subscribe(() => (this.#changed = true)));
    this.#timer = setInterval(() => void this.tick(), tickMilliseconds);
    await this.tick();
  }

  stop(): void {
    if (this.#timer !== null) clearInterval(this.#timer);
    this.#timer = null;
    for (const stop of this.#stops.splice(0)) stop();
  }

  /** Backs up when the schedule runs, something changed and the interval has passed. */
  async tick(): Promise<void> {
    if (!this.#parts.host.inside) return;
    // A folder that was away (a removed drive) is asked for again, so the schedule resumes once it is back.
    if (this.#state.folder === null) await this.#askFolder();
    const { settings, folder, busy } = this.#state;
    if (folder === null || !settings.on || busy || !this.#changed) return;
    if (this.#parts.now() - (settings.last ?? 0) < settings.every * 60_000) return;
    await this.backUpNow();
  }

  /** Back up now: one backup at a time; nothing when no format is chosen. */
  async backUpNow(): Promise<void> {
    const { settings } = this.#state;
    if (this.#state.busy || settings.formats.length === 0) return;
    this.#set({ busy: true });
    const at = this.#parts.now();
    try {
      let files: BackupFile[];
      try {
        files = backupFiles(this.#parts, settings.formats, at);
      } catch (reason) {
        this.#failed(reason);
        return;
      }
      // What changes from here on is not in these files.
      this.#changed = false;
      try {
        await this.#parts.host.invoke<null>('write_backup', { files });
      } catch (reason) {
        this.#changed = true;
        this.#failed(reason);
        await this.#askFolder();
        return;
      }
      this.#saveSettings({ ...this.#state.settings, last: at, lastError: undefined });
    } finally {
      this.#set({ busy: false });
    }
  }

  async chooseFolder(): Promise<void> {
    let folder: string | null;
    try {
      folder = await this.#parts.host.invoke<string | null>('choose_backup_folder');
    } catch (reason) {
      this.#failed(reason);
      return;
    }
    if (folder === null) return;
    this.#changed = true;
    this.#set({ folder });
    this.#saveSettings({ ...this.#state.settings, last: 0, lastError: undefined });
    await this.tick();
  }

  async forgetFolder(): Promise<void> {
    try {
      await this.#parts.host.invoke<null>('clear_backup_folder');
    } catch (reason) {
      this.#failed(reason);
      return;
    }
    this.#set({ folder: null });
  }

  /** A change of the panel's settings: written back whole, then a tick. */
  async change(update: Partial<Pick<BackupSettings, 'on' | 'formats' | 'every'>>): Promise<void> {
    this.#saveSettings({ ...this.#state.settings, ...update });
    await this.tick();
  }

  async #askFolder(): Promise<void> {
    let folder: string | null = null;
    try {
      folder = this.#parts.host.inside ? await this.#parts.host.invoke<string | null>('backup_folder') : null;
    } catch {
      folder = null;
    }
    this.#set({ folder });
  }

  #failed(reason: unknown): void {
    const message = reason instanceof Error && reason.message ? reason.message : backupFailed;
    this.#saveSettings({ ...this.#state.settings, lastError: message });
  }

  #saveSettings(settings: BackupSettings): void {
    const stored: BackupSettings = { ...settings };
    if (stored.lastError === undefined) delete stored.lastError;
    this.#parts.storage.setItem(backupSettingsKey, JSON.stringify(stored));
    this.#set({ settings: stored });
  }

  #set(update: Partial<BackupState>): void {
    this.#state = { ...this.#state, ...update };
    for (const listener of [...this.#listeners]) listener();
  }
}
