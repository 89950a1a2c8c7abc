/** The window events through which the shell reaches other areas without importing them. */

/** Sends a command to the script editor, as the editor's command table names it. */
export function sendEditorCommand(cmd: string, fields: Record<string, unknown> = {}): void {
  window.dispatchEvent(new CustomEvent('quillane:editor', { detail: { cmd, ...fields } }));
}

/** The window event through which other areas ask the shell to show one of its views. */
export const showViewEvent = 'quillane:show-view';

/** Asks the shell to show a view, as choosing it in the sidebar would. */
export function requestView(id: string): void {
  window.dispatchEvent(new CustomEvent(showViewEvent, { detail: id }));
}
