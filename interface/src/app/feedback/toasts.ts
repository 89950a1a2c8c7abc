/** A short message at the foot of the window, with an Undo button or an action, or neither. */
export interface Toast {
  id: number;
  message: string;
  /** Runs the undo and closes the toast. */
  undo?: () => void;
  /** An action with "Later" beside it; such a toast stays until used or dismissed. */
  action?: { label: string; run: () => void };
}

export type ToastRequest = Omit<Toast, 'id'>;

/** How long a toast without an action stays up. */
export const toastMilliseconds = 7_000;

/**
 * One toast at a time: a new one replaces the one showing.
 *
 *     toasts.show({ message: 'Saved.' });
 *     toasts.show({ message: 'Opened draft.quillane.', undo: () => undoLastStep() });
 */
export class Toasts {
  #current: Toast | null = null;
  #nextId = 1;
  #timer: ReturnType<typeof setTimeout> | undefined;
  #listeners = new Set<() => void>();

  get current(): Toast | null {
    return this.#current;
  }

  show(request: ToastRequest): Toast {
    const toast = { ...request, id: this.#nextId++ };
    clearTimeout(this.#timer);
    this.#timer = undefined;
    if (!toast.action) this.#timer = setTimeout(() => this.dismiss(toast.id), toastMilliseconds);
    this.#set(toast);
    return toast;
  }

  /** Closes the toast, or only the one with that id when given. */
  dismiss(id?: number): void {
    if (!this.#current || (id !== undefined && this.#current.id !== id)) return;
    clearTimeout(this.#timer);
    this.#timer = undefined;
    this.#set(null);
  }

  /** The toast's Undo: runs it and closes the toast. */
  undo(): void {
    const toast = this.#current;
    if (!toast?.undo) return;
    this.dismiss(toast.id);
    toast.undo();
  }

  runAction(): void {
    const toast = this.#current;
    if (!toast?.action) return;
    this.dismiss(toast.id);
    toast.action.run();
  }

  subscribe(listener: () => void): () => void {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }

  #set(toast: Toast | null): void {
    this.#current = toast;
    for (const listener of [...this.#listeners]) listener();
  }
}
