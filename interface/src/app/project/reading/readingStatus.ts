/** The status line's text while a file is read ("Reading {name}…", then the OCR's progress), else null. */
export class ReadingStatus {
  #text: string | null = null;
  #listeners = new Set<() => void>();

  get text(): string | null {
    return this.#text;
  }

  set(text: string | null): void {
    if (text === this.#text) return;
    this.#text = text;
    for (const listener of [...this.#listeners]) listener();
  }

  subscribe(listener: () => void): () => void {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }
}

/** The window's one reading status: one file is read at a time. */
export const readingStatus = new ReadingStatus();
