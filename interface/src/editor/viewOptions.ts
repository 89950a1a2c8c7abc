import { useSyncExternalStore } from 'react';

/** The page's view options beside zoom (which the shell keeps): typewriter scrolling and focus mode. */
export interface ViewOptions {
  typewriter: boolean;
  focus: boolean;
}

let options: ViewOptions = { typewriter: false, focus: false };
const listeners = new Set<() => void>();

function set(change: Partial<ViewOptions>): void {
  options = { ...options, ...change };
  for (const listener of [...listeners]) listener();
}

export function viewOptions(): ViewOptions {
  return options;
}

export function setTypewriter(on: boolean): void {
  set({ typewriter: on });
}

export function setFocusMode(on: boolean): void {
  set({ focus: on });
}

export function useViewOptions(): ViewOptions {
  return useSyncExternalStore(
    (onChange) => {
      listeners.add(onChange);
      return () => listeners.delete(onChange);
    },
    () => options,
    () => options,
  );
}

const mod = (event: KeyboardEvent) => (navigator.platform.startsWith('Mac') ? event.metaKey : event.ctrlKey);

/**
 * Focus mode's keys where no native menu carries them (in the browser): Mod-Shift-F toggles it and
 * Escape leaves it. Answers the uninstall.
 */
export function installViewKeys(target: Window = window): () => void {
  const onKey = (event: KeyboardEvent) => {
    if (mod(event) && event.shiftKey && event.code === 'KeyF') setFocusMode(!options.focus);
    else if (event.key === 'Escape' && options.focus) setFocusMode(false);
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
