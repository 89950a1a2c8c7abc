/** The window events through which the shell reaches other areas without importing them. */

/** Sends a command to the script editor, as the editor's command table names it. */
export function sendEditorCommand(cmd: string, fields: Record<string, unknown> = {}): void {
  window.dispatchEvent(new CustomEvent('quillane:editor', { detail: { cmd, ...fields } }));
}

/** Raises the notice bar with a sentence for the user. */
export function raiseNotice(text: string): void {
  window.dispatchEvent(new CustomEvent('quillane:notice', { detail: text }));
}
