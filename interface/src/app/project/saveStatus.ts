import { timeAgo } from '../shell/timeAgo';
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

export function saveStatusText(status: SaveStatus, now: number): string {
  switch (status.state) {
    case 'saving':
      return savingText;
    case 'error':
      return notSavedText;
    case 'saved':
      return `Saved ${timeAgo(status.at, now)}`;
  }
}

export function saveStatusTooltip(insideHost: boolean): string {
  return insideHost ? savedToMac : savedInThisBrowser;
}
