import { describe, expect, test } from 'vitest';
import { shortcutText } from './shortcutText';

describe('shortcuts as the platform writes them', () => {
  test.each([
    // accelerator, Linux and Windows, Mac
    ['CmdOrCtrl+Shift+Z', 'Ctrl+Shift+Z', '⇧⌘Z'],
    ['CmdOrCtrl+Alt+M', 'Ctrl+Alt+M', '⌥⌘M'],
    ['CmdOrCtrl+Alt+Shift+F', 'Ctrl+Alt+Shift+F', '⌥⇧⌘F'],
    ['CmdOrCtrl+Enter', 'Ctrl+Enter', '⌘↩'],
    ['CmdOrCtrl+;', 'Ctrl+;', '⌘;'],
    ['CmdOrCtrl+=', 'Ctrl+=', '⌘='],
    ['CmdOrCtrl+-', 'Ctrl+-', '⌘-'],
    ['CmdOrCtrl+Plus', 'Ctrl+Plus', '⌘+'],
    ['CmdOrCtrl++', 'Ctrl+Plus', '⌘+'],
    ['Shift+Tab', 'Shift+Tab', '⇧⇥'],
    ['Ctrl+Shift+Backspace', 'Ctrl+Shift+Backspace', '⌃⇧⌫'],
    ['Tab', 'Tab', '⇥'],
  ])('%s', (accelerator, elsewhere, mac) => {
    expect(shortcutText(accelerator, false)).toBe(elsewhere);
    expect(shortcutText(accelerator, true)).toBe(mac);
  });
});
