/** Raises the notice bar from anywhere; the text is cut to 300 characters. */
export function raiseNotice(text: string): void {
  window.dispatchEvent(new CustomEvent('quillane:notice', { detail: { text: text.slice(0, 300) } }));
}
