import type { KeyValueStorage } from '../../platform/storage';
import { decryptEntry, encryptEntry, isEncryptedValue } from './entryCipher';
import type { FileKeyLoad } from './fileKey';

/** The local-storage keys of the open project's parts, and the writer's display name. */
export const entryKeys = {
  draft: 'quillane.draft',
  previs: 'quillane.previs',
  production: 'quillane.production',
  budget: 'quillane.budget',
  later: 'quillane.later',
  name: 'quillane.name',
} as const;

/** The five entries kept encrypted with the file key inside the desktop app. */
export const protectedKeys: readonly string[] = [
  entryKeys.draft,
  entryKeys.previs,
  entryKeys.production,
  entryKeys.budget,
  entryKeys.later,
];

/**
 * How the protected entries are kept this session: `plain` in a browser; `encrypted` inside the
 * desktop app with the file key loaded; `withheld` inside the desktop app without it, where they
 * live in memory only so that nothing is written in the clear over encrypted work.
 */
export type EntryMode = 'plain' | 'encrypted' | 'withheld';

/** Whether any protected entry is stored sealed: work that plain writes must never replace. */
export function holdsSealedEntries(storage: KeyValueStorage): boolean {
  return protectedKeys.some((name) => isEncryptedValue(storage.getItem(name) ?? ''));
}

/** What start-up found under a key: readable text (with the value as stored), a value this session can't read, or nothing. */
export type StoredEntry = { text: string; stored: string } | { unreadable: string } | null;

/** Where an unreadable value is kept aside, untouched, before its key is written again. */
export function asideKey(key: string): string {
  return `quillane.unreadable.${key.replace(/^quillane\./, '')}`;
}

/**
 * The local entries of the project. Protected entries are read from an in-memory copy made at
 * start-up; writes update that copy at once and store the encrypted value in the background. A
 * per-key write counter orders those encryptions: an older one that finishes late never replaces
 * a newer value.
 */
export class LocalEntries {
  #mode: EntryMode;
  readonly #storage: KeyValueStorage;
  #key: CryptoKey | null;
  readonly #memory = new Map<string, string>();
  readonly #found = new Map<string, StoredEntry>();
  readonly #writes = new Map<string, number>();
  readonly #pending = new Set<Promise<void>>();
  // Keys whose unreadable value could not be kept aside: they are written to memory only.
  readonly #held = new Set<string>();
  // Protected keys written while withheld: the writer's changes that only memory holds.
  readonly #changed = new Set<string>();

  private constructor(storage: KeyValueStorage, mode: EntryMode, key: CryptoKey | null) {
    this.#storage = storage;
    this.#mode = mode;
    this.#key = key;
  }

  get mode(): EntryMode {
    return this.#mode;
  }

  /**
   * Reads the protected entries: decrypts those stored encrypted, and stores plain ones again
   * encrypted when the key is loaded. `fileKey` is null outside the desktop app.
   */
  static async open(storage: KeyValueStorage, fileKey: FileKeyLoad | null): Promise<LocalEntries> {
    const key = fileKey && 'key' in fileKey ? fileKey.key : null;
    const mode: EntryMode = fileKey === null ? 'plain' : key ? 'encrypted' : 'withheld';
    const entries = new LocalEntries(storage, mode, key);
    for (const name of protectedKeys) {
      const stored = storage.getItem(name);
      entries.#found.set(name, await entries.#classify(name, stored));
    }
    return entries;
  }

  async #classify(name: string, stored: string | null): Promise<StoredEntry> {
    if (stored === null) return null;
    if (!isEncryptedValue(stored)) {
      if (this.mode !== 'plain') this.#memory.set(name, stored);
      // Written before encryption was in use: store it again sealed.
      if (this.mode === 'encrypted') this.write(name, stored);
      return { text: stored, stored };
    }
    if (this.mode === 'withheld') return null; // Sealed work waits for the key; it is never overwritten.
    const text = this.#key ? await decryptEntry(this.#key, stored) : null;
    if (text === null) return { unreadable: stored };
    this.#memory.set(name, text);
    return { text, stored };
  }

  /** What start-up found under a protected key. */
  found(key: string): StoredEntry {
    return this.#found.get(key) ?? null;
  }

  read(key: string): string | null {
    if (protectedKeys.includes(key) && this.mode !== 'plain') return this.#memory.get(key) ?? null;
    return this.#storage.getItem(key);
  }

  write(key: string, text: string): void {
    const isProtected = protectedKeys.includes(key);
    if (isProtected && this.mode !== 'plain') this.#memory.set(key, text);
    if (isProtected && this.mode === 'withheld') this.#changed.add(key);
    if (this.#held.has(key) || (isProtected && this.mode === 'withheld')) return;
    if (!isProtected || this.mode === 'plain') {
      this.#storage.setItem(key, text);
      return;
    }
    const write = (this.#writes.get(key) ?? 0) + 1;
    this.#writes.set(key, write);
    const sealing = encryptEntry(this.#key!, text).then(
      (value) => {
        if (this.#writes.get(key) === write) this.#storage.setItem(key, value);
      },
      () => {
        // The stored value stays as it was; the text is still in memory.
      },
    );
    this.#pending.add(sealing);
    void sealing.finally(() => this.#pending.delete(sealing));
  }

  /**
   * Keeps an unreadable stored value aside under its own key, as it was stored, so the next write of
   * `key` replaces nothing that is lost. Answers whether it was newly kept; false when the same value
   * is already aside. When it can't be stored, `key` is no longer written this session.
   */
  keepAside(key: string, stored: string): boolean {
    const base = asideKey(key);
    for (let n = 1; ; n++) {
      const candidate = n === 1 ? base : `${base}.${n}`;
      const there = this.#storage.getItem(candidate);
      if (there === stored) return false;
      if (there !== null) continue;
      this.#storage.setItem(candidate, stored);
      if (this.#storage.getItem(candidate) !== stored) this.#held.add(key);
      return true;
    }
  }

  /**
   * Takes the file key that arrived during a withheld session and stores what memory holds, sealed.
   * A sealed entry left from before and untouched this session is read and answered, for the session
   * to take up; one the writer has since changed in memory (or that this key can't open) is kept
   * aside first, so nothing sealed is ever written over.
   */
  async adoptKey(key: CryptoKey): Promise<Map<string, string>> {
    const taken = new Map<string, string>();
    if (this.mode !== 'withheld') return taken;
    this.#key = key;
    this.#mode = 'encrypted';
    for (const name of protectedKeys) {
      const stored = this.#storage.getItem(name);
      if (stored !== null && isEncryptedValue(stored)) {
        const text = await decryptEntry(key, stored);
        if (text !== null && !this.#changed.has(name)) {
          this.#memory.set(name, text);
          this.#found.set(name, { text, stored });
          taken.set(name, text);
          continue;
        }
        this.keepAside(name, stored);
      }
      const text = this.#memory.get(name);
      if (text !== undefined) this.write(name, text);
    }
    this.#changed.clear();
    return taken;
  }

  /** Resolves once every encryption started so far has been stored (or dropped as stale). */
  async settled(): Promise<void> {
    while (this.#pending.size > 0) await Promise.all([...this.#pending]);
  }
}
