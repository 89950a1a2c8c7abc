import type { Host } from '../../platform/host';
import { productionStoreOf } from '../production/productionStore';
import type { Part, WorkspaceStore } from '../workspaceStore';
import { entryKeys, type EntryMode, type LocalEntries } from './localEntries';
import { autosaveFailed } from './messages';
import type { PlanningPart, PlanningParts } from './planningParts';
import type { SaveStatusHolder } from './saveStatus';

/** The wait after the last change of the script before it is written to local storage. */
export const draftMilliseconds = 400;
/** The wait after the last change of any part before the desktop app's project file is written. */
export const projectMilliseconds = 2_000;

export interface AutosaveParts {
  store: WorkspaceStore;
  planning: PlanningParts;
  entries: LocalEntries;
  host: Host;
  status: SaveStatusHolder;
  notify: (text: string) => void;
  now?: () => number;
}

/** The current document as its local entry holds it. */
export function documentText(store: WorkspaceStore): string {
  return JSON.stringify(store.core.call('document.get', {}).document);
}

/**
 * The whole project as one JSON text: the ".quillane" file and what the host stores. The core takes
 * the script and both records from its workspace, so they never cross the door for it.
 */
export function projectText(store: WorkspaceStore, planning: PlanningParts): string {
  return store.core.call('project.write', planning.all());
}

/** The name the host stores the project under, made from the script's title. */
export function projectName(store: WorkspaceStore): string {
  const title = store.core.call('document.get', {}).document.titlePage.title;
  return store.core.call('project.name', { title: typeof title === 'string' ? title : '' });
}

/**
 * Writes the project as it changes: the script to its local entry 400 ms after its last change,
 * the records and the planning parts to theirs at once, and, inside the desktop app, the whole project to the
 * host's store 2 s after the last change of any part. Pending writes are flushed when the page is
 * hidden or closed, so a change made just before is not lost in the wait.
 */
export class Autosave {
  readonly #parts: AutosaveParts;
  readonly #now: () => number;
  #draftTimer: ReturnType<typeof setTimeout> | undefined;
  #projectTimer: ReturnType<typeof setTimeout> | undefined;
  #stops: Array<() => void> = [];
  // A change made while the entries are withheld that no disk holds yet, not even as a saved copy.
  #unsaved = false;

  constructor(parts: AutosaveParts) {
    this.#parts = parts;
    this.#now = parts.now ?? Date.now;
  }

  /** Follows the parts' changes and the page's life; answers the function that stops. */
  start(target: EventTarget | null = typeof window === 'undefined' ? null : window): () => void {
    const { store, planning } = this.#parts;
    this.#stops.push(
      store.subscribe((changed) => {
        if (changed.includes('document')) this.#documentChanged();
        if (changed.includes('production') || changed.includes('budget')) this.#recordsChanged(changed);
      }),
    );
    this.#stops.push(planning.subscribe((part) => this.#planningChanged(part)));
    if (target) {
      const onHidden = () => {
        if (typeof document === 'undefined' || document.visibilityState === 'hidden') this.flush();
      };
      const onLeave = () => this.flush();
      target.addEventListener('pagehide', onLeave);
      target.addEventListener('beforeunload', onLeave);
      (typeof document === 'undefined' ? target : document).addEventListener('visibilitychange', onHidden);
      this.#stops.push(() => {
        target.removeEventListener('pagehide', onLeave);
        target.removeEventListener('beforeunload', onLeave);
        (typeof document === 'undefined' ? target : document).removeEventListener('visibilitychange', onHidden);
      });
    }
    return () => this.stop();
  }

  stop(): void {
    this.#stops.forEach((stop) => stop());
    this.#stops = [];
    clearTimeout(this.#draftTimer);
    clearTimeout(this.#projectTimer);
    this.#draftTimer = this.#projectTimer = undefined;
  }

  /**
   * Whether closing now would lose work: inside the desktop app without the file key, a change that
   * reached neither the disk nor a saved copy.
   */
  get holdsUnsavedWork(): boolean {
    return this.#unsaved && this.#parts.entries.mode === 'withheld';
  }

  /** How the local entries are kept this session. */
  get entryMode(): EntryMode {
    return this.#parts.entries.mode;
  }

  /** A copy of the project was offered as a download: the work so far has a place on disk. */
  copied(): void {
    this.#unsaved = false;
  }

  /**
   * The file key arrived after a withheld start and the entries hold it now: what the window kept
   * goes to the project file at once.
   */
  async keyArrived(): Promise<boolean> {
    this.#unsaved = false;
    if (this.#draftTimer !== undefined) this.writeDraft();
    return this.saveProject();
  }

  /** Whether a write is still waiting for its time. */
  get pending(): boolean {
    return this.#draftTimer !== undefined || this.#projectTimer !== undefined;
  }

  /** Does at once whatever is waiting: the script's entry, then the project file. */
  flush(): void {
    if (this.#draftTimer !== undefined) this.writeDraft();
    if (this.#projectTimer !== undefined) void this.saveProject();
  }

  /** Everything waiting written, sealed and sent to the host's store: the window may close once this settles. */
  async finish(): Promise<void> {
    const projectWaiting = this.#projectTimer !== undefined;
    if (this.#draftTimer !== undefined) this.writeDraft();
    await this.#parts.entries.settled();
    if (projectWaiting) await this.saveProject();
  }

  /** Writes the script's entry now, dropping the wait. */
  writeDraft(): void {
    clearTimeout(this.#draftTimer);
    this.#draftTimer = undefined;
    const { entries, store, host, status } = this.#parts;
    entries.write(entryKeys.draft, documentText(store));
    // Inside the desktop app without a keychain the entries are the only copy on disk, kept plain.
    if (entries.mode === 'plain') {
      status.set({ state: 'saved', at: this.#now(), place: host.inside ? 'unencrypted' : 'browser' });
    }
  }

  /**
   * Sends the project to the host's store now, dropping the wait. Answers whether it went through;
   * an autosave that fails sets the status and raises the notice, a Save leaves the telling to its caller.
   */
  async saveProject(how: 'autosave' | 'save' = 'autosave'): Promise<boolean> {
    clearTimeout(this.#projectTimer);
    this.#projectTimer = undefined;
    const { store, planning, host, status, notify, entries } = this.#parts;
    // A desktop without a keychain: the host can't seal a project file, and the entries are the copy on disk.
    if (!host.inside || entries.mode === 'plain') return false;
    try {
      await host.invoke<null>('save_project', { name: projectName(store), contents: projectText(store, planning) });
    } catch {
      // Without the file key the keychain's notice already says why; the status keeps saying so.
      if (entries.mode === 'withheld') {
        status.set({ state: 'held' });
        return false;
      }
      // The host's own sentence is not shown: the notice stands for it.
      status.set({ state: 'error' });
      if (how === 'autosave') notify(autosaveFailed);
      return false;
    }
    this.#unsaved = false;
    status.set({ state: 'saved', at: this.#now(), place: 'mac' });
    return true;
  }

  #documentChanged(): void {
    this.#noteChange();
    if (this.#parts.entries.mode !== 'withheld') this.#parts.status.set({ state: 'saving' });
    clearTimeout(this.#draftTimer);
    this.#draftTimer = setTimeout(() => this.writeDraft(), draftMilliseconds);
    this.#scheduleProject();
  }

  #noteChange(): void {
    if (this.#parts.entries.mode === 'withheld') this.#unsaved = true;
  }

  // The records as the last change answered them: the production store's copy, read again only
  // after an undo or an opened file.
  #recordsChanged(changed: Part[]): void {
    this.#noteChange();
    const { production, budget } = productionStoreOf(this.#parts.store).records;
    if (changed.includes('production')) this.#parts.entries.write(entryKeys.production, JSON.stringify(production));
    if (changed.includes('budget')) this.#parts.entries.write(entryKeys.budget, JSON.stringify(budget));
    this.#scheduleProject();
  }

  #planningChanged(part: PlanningPart): void {
    this.#noteChange();
    this.#parts.entries.write(planningKeys[part], JSON.stringify(this.#parts.planning.get(part)));
    this.#scheduleProject();
  }

  #scheduleProject(): void {
    if (!this.#parts.host.inside || this.#parts.entries.mode === 'plain') return;
    clearTimeout(this.#projectTimer);
    this.#projectTimer = setTimeout(() => void this.saveProject(), projectMilliseconds);
  }
}

const planningKeys: Record<PlanningPart, string> = {
  previs: entryKeys.previs,
  later: entryKeys.later,
};
