/** The window event any part of the interface raises to show a sentence in the notice bar. */
export const noticeEvent = 'quillane:notice';

/** The notice bar shows at most this many characters of a notice. */
export const noticeCharacters = 300;

/** Cuts a text to `count` UTF-16 code units without splitting a surrogate pair. */
export function cutText(text: string, count: number): string {
  if (text.length <= count) return text;
  const code = text.charCodeAt(count - 1);
  return text.slice(0, code >= 0xd800 && code <= 0xdbff ? count - 1 : count);
}

/** Raises a notice from anywhere; an empty text clears the bar. */
export function raiseNotice(text: string, target: EventTarget = window): void {
  target.dispatchEvent(new CustomEvent(noticeEvent, { detail: text }));
}

export function clearNotice(target: EventTarget = window): void {
  raiseNotice('', target);
}

// Raisers send the text itself; a `{ text }` object is taken too.
function noticeText(detail: unknown): string | null {
  if (typeof detail === 'string') return detail;
  if (detail && typeof detail === 'object' && typeof (detail as { text?: unknown }).text === 'string') {
    return (detail as { text: string }).text;
  }
  return null;
}

/** The notice bar's state: the latest notice raised on the window, until dismissed. */
export class Notices {
  #text: string | null = null;
  #listeners = new Set<() => void>();

  get text(): string | null {
    return this.#text;
  }

  /** Listens for notices on `target`; answers the function that stops listening. */
  listen(target: EventTarget = window): () => void {
    const onNotice = (event: Event) => {
      const text = noticeText((event as CustomEvent).detail);
      if (text === null) return;
      this.#set(text.trim() === '' ? null : cutText(text, noticeCharacters));
    };
    target.addEventListener(noticeEvent, onNotice);
    return () => target.removeEventListener(noticeEvent, onNotice);
  }

  dismiss(): void {
    this.#set(null);
  }

  subscribe(listener: () => void): () => void {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }

  #set(text: string | null): void {
    if (text === this.#text) return;
    this.#text = text;
    for (const listener of [...this.#listeners]) listener();
  }
}
