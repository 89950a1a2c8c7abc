import { preferences, setPreferences, usePreferences, type Preferences } from '../app/preferences';
import { onMac } from '../platform/shortcutText';

/** The page's view options, kept with the other preferences. */
export type ViewOptions = Pick<Preferences, 'typewriter' | 'focus' | 'quietChecks' | 'showChecks' | 'showNavigator' | 'zoom'>;

export function viewOptions(): ViewOptions {
  return preferences();
}

export function setTypewriter(on: boolean): void {
  setPreferences({ typewriter: on });
}

export function setFocusMode(on: boolean): void {
  setPreferences({ focus: on });
}

export function setQuietChecks(on: boolean): void {
  setPreferences({ quietChecks: on });
}

export function setShowChecks(on: boolean): void {
  setPreferences({ showChecks: on });
}

export function setShowNavigator(on: boolean): void {
  setPreferences({ showNavigator: on });
}

export function useViewOptions(): ViewOptions {
  return usePreferences();
}

const mod = (event: KeyboardEvent) => (onMac ? event.metaKey : event.ctrlKey);

/**
 * Focus mode's keys where no native menu carries them (in the browser): Mod-Shift-F toggles it and
 * Escape leaves it. Answers the uninstall.
 */
export function installViewKeys(target: Window = window): () => void {
  const onKey = (event: KeyboardEvent) => {
    if (mod(event) && event.shiftKey && event.code === 'KeyF') setFocusMode(!preferences().focus);
    else if (event.key === 'Escape' && preferences().focus) setFocusMode(false);
    else return;
    event.preventDefault();
  };
  target.addEventListener('keydown', onKey);
  return () => target.removeEventListener('keydown', onKey);
}

/** Scrolls `scroller` so the caret's line sits in the middle, when it is more than 8 pixels off. */
export function centreCaret(scroller: HTMLElement, caretTop: number, caretBottom: number): void {
  const box = scroller.getBoundingClientRect();
  const offset = (caretTop + caretBottom) / 2 - (box.top + box.height / 2);
  if (Math.abs(offset) <= 8) return;
  const reduced = window.matchMedia?.('(prefers-reduced-motion: reduce)').matches;
  scroller.scrollBy({ top: offset, behavior: reduced ? 'auto' : 'smooth' });
}
