import { useCallback, useSyncExternalStore } from 'react';
import type { KeyValueStorage } from '../../platform/storage';
import type { Speller } from './speller';
import { normalisedWord } from './words';

/** The hint on checking while typing while no dictionary is loaded. */
export const noDictionaryHint = 'No dictionary is loaded yet: will mark misspelled words as you type';

/** Local storage entry: checking while typing is on unless it holds "off". */
export const spellingSettingKey = 'quillane.spelling';

export interface SpellingSnapshot {
  /** The dictionary, once loaded. */
  speller: Speller | null;
  /** Normalised words left alone until the program restarts. */
  ignored: ReadonlySet<string>;
  whileTyping: boolean;
}

/**
 * The program's spelling, as the page and the panel share it: the speller, the words the writer
 * chose to ignore (kept in memory only), and whether misses are shown while typing.
 */
export class Spelling {
  #storage: KeyValueStorage;
  #snapshot: SpellingSnapshot;
  #listeners = new Set<() => void>();

  constructor(storage: KeyValueStorage) {
    this.#storage = storage;
    this.#snapshot = { speller: null, ignored: new Set(), whileTyping: storage.getItem(spellingSettingKey) !== 'off' };
  }

  get snapshot(): SpellingSnapshot {
    return this.#snapshot;
  }

  // FIXME: nothing loads the en_US dictionary yet; until something installs a speller, the page
  // leaves spelling to the web view.
  /** Puts a speller to work, the loaded dictionary or a stand-in. */
  install(speller: Speller): void {
    this.#set({ speller });
  }

  ignore(word: string): void {
    const normal = normalisedWord(word);
    if (this.#snapshot.ignored.has(normal)) return;
    this.#set({ ignored: new Set([...this.#snapshot.ignored, normal]) });
  }

  setWhileTyping(on: boolean): void {
    this.#storage.setItem(spellingSettingKey, on ? 'on' : 'off');
    this.#set({ whileTyping: on });
  }

  subscribe(listener: () => void): () => void {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }

  #set(change: Partial<SpellingSnapshot>): void {
    this.#snapshot = { ...this.#snapshot, ...change };
    for (const listener of [...this.#listeners]) listener();
  }
}

export function useSpelling(spelling: Spelling): SpellingSnapshot {
  const subscribe = useCallback((onChange: () => void) => spelling.subscribe(onChange), [spelling]);
  return useSyncExternalStore(subscribe, () => spelling.snapshot);
}
