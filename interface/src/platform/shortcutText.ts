/**
 * How a shortcut is written for the writer: the Mac's symbols ("⇧⌘Z") on a Mac, words joined by "+"
 * ("Ctrl+Shift+Z") on Linux and Windows. Every place that shows a key goes through here.
 */

/** Whether the page runs on a Mac, where Cmd stands for Ctrl. */
export const onMac = typeof navigator !== 'undefined' && /^(Mac|iPhone|iPad)/.test(navigator.platform);

const macKeys: Record<string, string> = { Backspace: '⌫', Enter: '↩', Tab: '⇥', Plus: '+' };

/** An accelerator text of the menus ("CmdOrCtrl+Shift+Z", "Shift+Tab") as the platform writes it. */
export function shortcutText(accelerator: string, mac: boolean = onMac): string {
  // "CmdOrCtrl++" names the plus key itself.
  const plusKey = accelerator.endsWith('++');
  const parts = (plusKey ? accelerator.slice(0, -2) : accelerator).split('+').filter(Boolean);
  const key = plusKey ? 'Plus' : (parts.pop() ?? '');
  const has = (...names: string[]) => parts.some((part) => names.includes(part));
  const ctrl = has('Ctrl', 'Control');
  const cmdOrCtrl = has('CmdOrCtrl', 'CommandOrControl');
  const cmd = has('Cmd', 'Command', 'Meta', 'Super');
  const alt = has('Alt', 'Option');
  const shift = has('Shift');
  if (mac) {
    const symbols = [ctrl && '⌃', alt && '⌥', shift && '⇧', (cmdOrCtrl || cmd) && '⌘'].filter(Boolean).join('');
    return symbols + (macKeys[key] ?? key);
  }
  return [(ctrl || cmdOrCtrl) && 'Ctrl', alt && 'Alt', shift && 'Shift', cmd && 'Super', key].filter(Boolean).join('+');
}
