/**
 * Accelerator texts as the menus write them ("CmdOrCtrl+Shift+G"): read from a key press and compared.
 * How they are shown is the platform's (platform/shortcutText).
 */

export interface KeyPress {
  code: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
}

const namedCodes: Record<string, string> = {
  Equal: '=', Minus: '-', Slash: '/', Semicolon: ';', Comma: ',', Period: '.', Quote: "'",
  BracketLeft: '[', BracketRight: ']', Backslash: '\\', Backquote: '`',
  Enter: 'Enter', NumpadEnter: 'Enter', Backspace: 'Backspace', Tab: 'Tab', Escape: 'Escape',
  Space: 'Space', Delete: 'Delete', ArrowUp: 'Up', ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right',
  NumpadAdd: 'Plus', NumpadSubtract: '-',
};

// The physical key, so a layout or Shift doesn't change what the shortcut is called.
function keyOf(code: string): string | null {
  if (/^Key[A-Z]$/.test(code)) return code.slice(3);
  if (/^Digit[0-9]$/.test(code)) return code.slice(5);
  if (/^Numpad[0-9]$/.test(code)) return code.slice(6);
  if (/^F[0-9]{1,2}$/.test(code)) return code;
  return namedCodes[code] ?? null;
}

/** The accelerator of a press with Cmd or Ctrl held, modifiers in a fixed order; null otherwise. */
export function acceleratorOf(press: KeyPress): string | null {
  if (!press.ctrlKey && !press.metaKey) return null;
  const key = keyOf(press.code);
  if (!key) return null;
  return ['CmdOrCtrl', press.altKey && 'Alt', press.shiftKey && 'Shift', key].filter(Boolean).join('+');
}

/** The same accelerator however it was written: modifiers in one order, "Plus" as "=". */
export function normaliseAccelerator(text: string): string {
  const parts = text.split('+');
  // "CmdOrCtrl++" names the plus key itself.
  const key = text.endsWith('++') ? '=' : parts[parts.length - 1];
  const modifiers = new Set(parts.slice(0, -1).map((part) => (part === 'Cmd' || part === 'Ctrl' || part === 'Command' || part === 'Control' ? 'CmdOrCtrl' : part)));
  const ordered = ['CmdOrCtrl', 'Alt', 'Shift'].filter((name) => modifiers.has(name));
  return [...ordered, key === 'Plus' ? '=' : key.length === 1 ? key.toUpperCase() : key].join('+');
}
