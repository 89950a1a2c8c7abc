import { notSavedText, savedInThisBrowser, savedToMac, savingText } from './messages';

/** Where the project was last saved: the desktop app's project store, or this browser's storage. */
export type SavePlace = 'mac' | 'browser';

export type SaveStatus = { state: 'saving' } | { state: 'saved'; at: number; place: SavePlace } | { state: 'error' };

/** The save status the status bar shows, with its subscribers. */
export class SaveStatusHolder {
  #status: SaveStatus;
  #listeners = new Set<() => void>();

  constructor(initial: SaveStatus) {
    this.#status = initial;
  }

  get current(): SaveStatus {
    return this.#status;
  }

  set(status: SaveStatus): void {
    this.#status = status;
    for (const listener of [...this.#listeners]) listener();
  }

  subscribe(listener: () => void): () => void {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }
}

const minute = 60_000;
const hour = 60 * minute;
const day = 24 * hour;

/** "just now", "{n} minutes ago", "an hour ago", "{n} hours ago", "yesterday" or "{n} days ago". */
export function timeAgo(elapsedMilliseconds: number): string {
  const elapsed = Math.max(0, elapsedMilliseconds);
  if (elapsed < 2 * minute) return 'just now';
  if (elapsed < hour) return `${Math.round(elapsed / minute)} minutes ago`;
  if (elapsed < day) {
    const hours = Math.round(elapsed / hour);
    return hours === 1 ? 'an hour ago' : `${hours} hours ago`;
  }
  const days = Math.round(elapsed / day);
  return days === 1 ? 'yesterday' : `${days} days ago`;
}

export function saveStatusText(status: SaveStatus, now: number): string {
  switch (status.state) {
    case 'saving':
      return savingText;
    case 'error':
      return notSavedText;
    case 'saved':
      return `Saved ${timeAgo(now - status.at)}`;
  }
}

export function saveStatusTooltip(insideHost: boolean): string {
  return insideHost ? savedToMac : savedInThisBrowser;
}
