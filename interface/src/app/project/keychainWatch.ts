import type { Host } from '../../platform/host';
import type { Toasts } from '../feedback/toasts';
import type { WorkspaceStore } from '../workspaceStore';
import type { Autosave } from './autosave';
import { keychainState, loadFileKey, unlockKeychain } from './fileKey';
import { entryKeys, type LocalEntries } from './localEntries';
import { keychainBack } from './messages';
import type { PlanningParts } from './planningParts';
import { planningReaders, recordEntries, storedRecord } from './projectLoading';

/** How often a session without the file key asks whether the keychain has opened meanwhile. */
export const keychainPollMilliseconds = 5_000;

export interface KeychainWatchParts {
  host: Host;
  store: WorkspaceStore;
  planning: PlanningParts;
  entries: LocalEntries;
  /** Whether a locked keychain is what kept the file key away: only then is there something to wait for. */
  locked: boolean;
  autosave: Autosave;
  toasts: Toasts;
  clearNotice: () => void;
}

/**
 * Inside the desktop app when a locked keychain (or one not made yet) kept the file key away: asks
 * the desktop once to unlock it with its own prompt, and watches for it to open, however the writer
 * opens it. Then it takes the file key, takes up the work sealed before wherever the writer hasn't
 * changed that part since, and saves what the window kept.
 */
export class KeychainWatch {
  readonly #parts: KeychainWatchParts;
  #timer: ReturnType<typeof setInterval> | undefined;
  #taking: Promise<void> | null = null;

  constructor(parts: KeychainWatchParts) {
    this.#parts = parts;
  }

  /** Starts asking; answers the function that stops. */
  start(pollMilliseconds = keychainPollMilliseconds): () => void {
    const { host, entries, locked } = this.#parts;
    if (!locked || entries.mode !== 'withheld' || this.#timer !== undefined) return () => this.stop();
    const whenOpen = (state: string) => {
      if (state === 'open') void this.#takeKey();
    };
    void unlockKeychain(host).then(whenOpen);
    this.#timer = setInterval(() => void keychainState(host).then(whenOpen), pollMilliseconds);
    return () => this.stop();
  }

  stop(): void {
    clearInterval(this.#timer);
    this.#timer = undefined;
  }

  #takeKey(): Promise<void> {
    this.#taking ??= this.#tryKey().finally(() => (this.#taking = null));
    return this.#taking;
  }

  async #tryKey(): Promise<void> {
    const { host, entries, autosave, toasts, clearNotice } = this.#parts;
    if (entries.mode !== 'withheld') return;
    const loaded = await loadFileKey(host);
    if (!('key' in loaded) || entries.mode !== 'withheld') return;
    this.stop();
    this.#takeUp(await entries.adoptKey(loaded.key));
    if (await autosave.keyArrived()) {
      clearNotice();
      toasts.show({ message: keychainBack });
    }
  }

  // Sealed parts the writer hadn't touched this session come back into the window, through the
  // readers start-up uses; one a reader refuses is kept aside, so the next save can't replace it.
  #takeUp(taken: Map<string, string>): void {
    const { store, planning, entries } = this.#parts;
    const keepAside = (key: string) => {
      const found = entries.found(key);
      if (found && 'stored' in found) entries.keepAside(key, found.stored);
    };
    const draft = taken.get(entryKeys.draft);
    if (draft !== undefined) {
      try {
        store.run('document.open', { text: draft });
      } catch {
        keepAside(entryKeys.draft);
      }
    }
    const records: { production?: unknown; budget?: unknown } = {};
    for (const { record, key } of recordEntries) {
      const text = taken.get(key);
      if (text === undefined) continue;
      try {
        records[record] = storedRecord(text);
      } catch {
        keepAside(key);
      }
    }
    if (Object.keys(records).length > 0) store.run('production.open', records);
    for (const { part, key, read } of planningReaders(store.core)) {
      const text = taken.get(key);
      if (text === undefined) continue;
      try {
        planning.set(part, read(text) as never);
      } catch {
        keepAside(key);
      }
    }
  }
}
