/**
 * Whether the warning "Your work isn't saved to disk" is up: closing the desktop window while the
 * work is kept in the window only asks the writer first.
 */
export class CloseWarning {
  #open = false;
  #listeners = new Set<() => void>();

  get open(): boolean {
    return this.#open;
  }

  show(): void {
    this.#set(true);
  }

  hide(): void {
    this.#set(false);
  }

  subscribe(listener: () => void): () => void {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }

  #set(open: boolean): void {
    if (this.#open === open) return;
    this.#open = open;
    for (const listener of [...this.#listeners]) listener();
  }
}
