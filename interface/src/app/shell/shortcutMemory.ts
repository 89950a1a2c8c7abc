import { normaliseAccelerator } from './accelerators';

/** How long a native menu action counts as the echo of a key press the page already saw. */
export const echoWindowMs = 500;

/**
 * The last key press with Cmd or Ctrl held, remembered so that a native menu action that merely echoes
 * a shortcut the page already handled (the editor's Find Next, say) doesn't run a second time.
 */
export class ShortcutMemory {
  #last: { accelerator: string; at: number; handled: () => boolean } | null = null;

  /** `handled` is asked later: whether the page consumed the press (its default was prevented). */
  record(accelerator: string, at: number, handled: () => boolean): void {
    this.#last = { accelerator: normaliseAccelerator(accelerator), at, handled };
  }

  /** Whether a native menu action with this accelerator, arriving at `now`, is such an echo. */
  isEcho(accelerator: string | null | undefined, now: number): boolean {
    const last = this.#last;
    if (!accelerator || !last) return false;
    return normaliseAccelerator(accelerator) === last.accelerator && now - last.at < echoWindowMs && last.handled();
  }
}
