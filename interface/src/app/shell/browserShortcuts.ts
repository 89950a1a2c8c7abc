import type { KeyPress } from './accelerators';

/**
 * The menu path a key press runs when there is no native menu to do it; null for keys left to the editor
 * and the browser. Jump to Anything is handled by the palette itself, inside the host and out.
 */
export function browserShortcutPath(press: KeyPress, tableReadOpen: boolean): string | null {
  if (!press.ctrlKey && !press.metaKey) return null;
  switch (press.code) {
    case 'KeyF':
      if (press.shiftKey) return null;
      return press.altKey ? 'Edit/Find/Find and Replace…' : 'Edit/Find/Find…';
    case 'KeyG':
      return press.shiftKey ? 'Edit/Find/Find Previous' : 'Edit/Find/Find Next';
    case 'Slash':
      return 'Help/Keyboard Shortcuts';
    case 'KeyJ':
      return 'Edit/Go to Scene…';
    case 'Semicolon':
      return 'Edit/Spelling/Check Spelling…';
    case 'KeyR':
      if (!press.shiftKey) return null;
      return tableReadOpen ? 'View/Stop Table Read' : 'View/Table Read';
    default:
      return null;
  }
}

/**
 * The history step a key press asks for: Mod-Z undoes, Mod-Shift-Z and Mod-Y redo. They are the
 * application's wherever the focus is, except in a text field outside the page, which keeps its own.
 */
export function historyShortcutPath(press: KeyPress): string | null {
  if ((!press.ctrlKey && !press.metaKey) || press.altKey) return null;
  if (press.code === 'KeyZ') return press.shiftKey ? 'Edit/Redo' : 'Edit/Undo';
  if (press.code === 'KeyY' && !press.shiftKey) return 'Edit/Redo';
  return null;
}
