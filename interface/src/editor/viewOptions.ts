import { useSyncExternalStore } from 'react';

/** The page's view options: zoom of the whole workspace, typewriter scrolling and focus mode. */
export interface ViewOptions {
  zoom: number;
  typewriter: boolean;
  focus: boolean;
}

export const minZoom = 0.6;
export const maxZoom = 2;

let options: ViewOptions = { zoom: 1, typewriter: false, focus: false };
const listeners = new Set<() => void>();

function set(change: Partial<ViewOptions>): void {
  options = { ...options, ...change };
  for (const listener of [...listeners]) listener();
}

export function viewOptions(): ViewOptions {
  return options;
}

/** Zoom in steps of 0.1 between 0.6 and 2. */
export function zoomBy(steps: number): void {
  const next = Math.round((options.zoom + steps * 0.1) * 10) / 10;
  set({ zoom: Math.min(maxZoom, Math.max(minZoom, next)) });
}

export function resetZoom(): void {
  set({ zoom: 1 });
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
  );
}

const mod = (event: KeyboardEvent) => (navigator.platform.startsWith('Mac') ? event.metaKey : event.ctrlKey);

/**
 * The view options' shortcuts, until the menu bar carries them: Mod-= and Mod-- zoom, Mod-0 is
 * actual size, Mod-Shift-F toggles focus mode and Escape leaves it. Answers the uninstall.
 */
export function installViewKeys(target: Window = window): () => void {
  const onKey = (event: KeyboardEvent) => {
    if (mod(event) && !event.altKey && (event.key === '=' || event.key === '+')) zoomBy(1);
    else if (mod(event) && !event.altKey && event.key === '-') zoomBy(-1);
    else if (mod(event) && !event.altKey && event.key === '0') resetZoom();
    else if (mod(event) && event.shiftKey && event.key.toLowerCase() === 'f') setFocusMode(!options.focus);
    else if (event.key === 'Escape' && options.focus) setFocusMode(false);
    else return;
    event.preventDefault();
  };
  const onCommand = (event: Event) => {
    const detail = (event as CustomEvent).detail as { cmd?: string; on?: boolean } | undefined;
    if (detail?.cmd === 'zoom-in') zoomBy(1);
    else if (detail?.cmd === 'zoom-out') zoomBy(-1);
    else if (detail?.cmd === 'zoom-reset') resetZoom();
    else if (detail?.cmd === 'typewriter') setTypewriter(detail.on ?? !options.typewriter);
    else if (detail?.cmd === 'focus') setFocusMode(detail.on ?? !options.focus);
  };
  target.addEventListener('keydown', onKey);
  target.addEventListener('quillane:view', onCommand);
  return () => {
    target.removeEventListener('keydown', onKey);
    target.removeEventListener('quillane:view', onCommand);
  };
}

/** Scrolls `scroller` so the caret's line sits in the middle, when it is more than 8 pixels off. */
export function centreCaret(scroller: HTMLElement, caretTop: number, caretBottom: number): void {
  const box = scroller.getBoundingClientRect();
  const offset = (caretTop + caretBottom) / 2 - (box.top + box.height / 2);
  if (Math.abs(offset) <= 8) return;
  const reduced = window.matchMedia?.('(prefers-reduced-motion: reduce)').matches;
  scroller.scrollBy({ top: offset, behavior: reduced ? 'auto' : 'smooth' });
}
