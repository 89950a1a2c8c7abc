const textInputTypes = new Set(['text', 'search', 'url', 'tel', 'email', 'password', 'number']);

/**
 * The focused text field outside the script, which keeps its own undo; null when the script's undo
 * applies. Inside the desktop app the native menu takes Ctrl+Z before the page sees it, so the
 * menu's Undo hands it back to the field.
 */
export function fieldWithOwnUndo(): HTMLElement | null {
  const element = document.activeElement;
  if (!(element instanceof HTMLElement) || element.closest('.script-page, .av-editor')) return null;
  const typed = element instanceof HTMLInputElement ? textInputTypes.has(element.type) : element instanceof HTMLTextAreaElement;
  return typed || element.isContentEditable ? element : null;
}

/** Undoes or redoes in the focused field outside the script; false when there is none. */
export function undoInField(step: 'undo' | 'redo'): boolean {
  if (!fieldWithOwnUndo()) return false;
  document.execCommand(step);
  return true;
}
