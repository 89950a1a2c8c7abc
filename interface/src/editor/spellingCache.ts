import { blockMisses, type SpellingCheck } from '../aids/spelling/misses';
import type { Word } from '../aids/spelling/words';

/** Past this many entries the cache starts afresh, so a long session's edits don't pile up. */
export const spellingCacheLimit = 20_000;

/**
 * The misses of each block type and text already checked, so a keystroke checks one block. The
 * cache starts afresh whenever the speller, the known words or the ignored words are other ones.
 */
export class SpellingCache {
  #entries = new Map<string, Word[]>();
  #check: SpellingCheck | null = null;

  misses(type: string, text: string, check: SpellingCheck): Word[] {
    const last = this.#check;
    if (!last || last.speller !== check.speller || last.known !== check.known || last.ignored !== check.ignored) {
      this.#entries.clear();
      this.#check = check;
    }
    const key = `${type}\u0000${text}`;
    const cached = this.#entries.get(key);
    if (cached) return cached;
    if (this.#entries.size >= spellingCacheLimit) this.#entries.clear();
    const found = blockMisses(type, text, check);
    this.#entries.set(key, found);
    return found;
  }
}
