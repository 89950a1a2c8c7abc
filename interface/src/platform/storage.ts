/** The web view's local storage, as the interface uses it. */
export interface KeyValueStorage {
  getItem(key: string): string | null;
  /** Storage failures (quota, private mode) are swallowed: a write that fails is dropped. */
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

/** The window's local storage, or a stand-in in memory where there is none. */
export function browserStorage(): KeyValueStorage {
  let storage: Storage | null = null;
  try {
    storage = typeof window === 'undefined' ? null : window.localStorage;
  } catch {
    storage = null;
  }
  if (!storage) return new MemoryStorage();
  const local = storage;
  return {
    getItem(key) {
      try {
        return local.getItem(key);
      } catch {
        return null;
      }
    },
    setItem(key, value) {
      try {
        local.setItem(key, value);
      } catch {
        // Full or refused: the value stays in memory only.
      }
    },
    removeItem(key) {
      try {
        local.removeItem(key);
      } catch {
        // As above.
      }
    },
  };
}

/** Local storage in memory, for tests and pages without storage. */
export class MemoryStorage implements KeyValueStorage {
  readonly values = new Map<string, string>();

  getItem(key: string): string | null {
    return this.values.get(key) ?? null;
  }

  setItem(key: string, value: string): void {
    this.values.set(key, value);
  }

  removeItem(key: string): void {
    this.values.delete(key);
  }
}
