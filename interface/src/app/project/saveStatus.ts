import { timeAgo } from '../shell/timeAgo';
import {
  heldText,
  heldTooltip,
  notSavedText,
  savedInThisBrowser,
  savedToMac,
  savedUnencrypted,
  savingText,
} from './messages';

/**
 * Where the project was last saved: the desktop app's project store, this browser's storage, or
 * the desktop app's page storage unencrypted (a desktop without a keychain).
 */
export type SavePlace = 'mac' | 'browser' | 'unencrypted';

/** `held`: inside the desktop app without the file key, the work is kept in the window only. */
export type SaveStatus =
  | { state: 'saving' }
  | { state: 'saved'; at: number; place: SavePlace }
  | { state: 'error' }
  | { state: 'held' };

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
    // Each keystroke says "saving" again: the status bar hears only of a change.
    if (JSON.stringify(status) === JSON.stringify(this.#status)) return;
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
    case 'held':
      return heldText;
    case 'saved':
      return `Saved ${timeAgo(status.at, now)}`;
  }
}

export function saveStatusTooltip(status: SaveStatus, insideHost: boolean): string {
  if (status.state === 'held') return heldTooltip;
  if (status.state === 'saved' && status.place === 'unencrypted') return savedUnencrypted;
  return insideHost ? savedToMac : savedInThisBrowser;
}
