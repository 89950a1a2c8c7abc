import { describe, expect, test } from 'vitest';
import { acceleratorOf, normaliseAccelerator, type KeyPress } from './accelerators';
import { browserShortcutPath } from './browserShortcuts';
import { ShortcutMemory } from './shortcutMemory';

function press(code: string, held: Partial<Omit<KeyPress, 'code'>> = {}): KeyPress {
  return { code, ctrlKey: false, metaKey: false, altKey: false, shiftKey: false, ...held };
}

describe('accelerators', () => {
  test.each([
    [press('KeyG', { ctrlKey: true }), 'CmdOrCtrl+G'],
    [press('KeyG', { metaKey: true, shiftKey: true }), 'CmdOrCtrl+Shift+G'],
    [press('KeyF', { ctrlKey: true, altKey: true, shiftKey: true }), 'CmdOrCtrl+Alt+Shift+F'],
    [press('Digit3', { ctrlKey: true, altKey: true }), 'CmdOrCtrl+Alt+3'],
    [press('Equal', { ctrlKey: true }), 'CmdOrCtrl+='],
    [press('Slash', { ctrlKey: true }), 'CmdOrCtrl+/'],
    [press('Enter', { ctrlKey: true }), 'CmdOrCtrl+Enter'],
    [press('KeyG', { shiftKey: true }), null],
    [press('ShiftLeft', { ctrlKey: true, shiftKey: true }), null],
  ])('a press is written from its physical key (%#)', (key, expected) => {
    expect(acceleratorOf(key)).toBe(expected);
  });

  test.each([
    ['CmdOrCtrl+Plus', 'CmdOrCtrl+='],
    ['CmdOrCtrl++', 'CmdOrCtrl+='],
    ['Shift+CmdOrCtrl+g', 'CmdOrCtrl+Shift+G'],
    ['Ctrl+Alt+F', 'CmdOrCtrl+Alt+F'],
  ])('%s is the same accelerator as %s', (written, same) => {
    expect(normaliseAccelerator(written)).toBe(same);
  });
});

describe('shortcuts outside the host', () => {
  test.each([
    [press('KeyF', { ctrlKey: true }), false, 'Edit/Find/Find…'],
    [press('KeyF', { metaKey: true, altKey: true }), false, 'Edit/Find/Find and Replace…'],
    [press('KeyF', { ctrlKey: true, shiftKey: true }), false, null],
    [press('KeyG', { ctrlKey: true }), false, 'Edit/Find/Find Next'],
    [press('KeyG', { ctrlKey: true, shiftKey: true }), false, 'Edit/Find/Find Previous'],
    // Use Selection for Find is the menu's and the native bar's, not the page's.
    [press('KeyE', { ctrlKey: true }), false, null],
    [press('Slash', { ctrlKey: true }), false, 'Help/Keyboard Shortcuts'],
    [press('KeyJ', { ctrlKey: true }), false, 'Edit/Go to Scene…'],
    [press('Semicolon', { ctrlKey: true }), false, 'Edit/Spelling/Check Spelling…'],
    [press('KeyR', { ctrlKey: true, shiftKey: true }), false, 'View/Table Read'],
    [press('KeyR', { ctrlKey: true, shiftKey: true }), true, 'View/Stop Table Read'],
    [press('KeyR', { ctrlKey: true }), false, null],
    [press('KeyB', { ctrlKey: true }), false, null],
    [press('KeyG'), false, null],
  ])('press %# runs %s', (key, tableReadOpen, path) => {
    expect(browserShortcutPath(key, tableReadOpen as boolean)).toBe(path);
  });
});

describe('a native menu action that echoes a handled key press', () => {
  test('is dropped only when it matches the last press, within 500 ms, and the page consumed that press', () => {
    const memory = new ShortcutMemory();
    let consumed = true;
    memory.record('CmdOrCtrl+G', 1000, () => consumed);
    expect(memory.isEcho('CmdOrCtrl+G', 1499)).toBe(true);
    expect(memory.isEcho('CmdOrCtrl+G', 1500)).toBe(false);
    expect(memory.isEcho('CmdOrCtrl+Shift+G', 1100)).toBe(false);
    expect(memory.isEcho(null, 1100)).toBe(false);
    consumed = false;
    expect(memory.isEcho('CmdOrCtrl+G', 1100)).toBe(false);
  });

  test('CmdOrCtrl+Plus counts as CmdOrCtrl+=', () => {
    const memory = new ShortcutMemory();
    memory.record('CmdOrCtrl+=', 0, () => true);
    expect(memory.isEcho('CmdOrCtrl+Plus', 10)).toBe(true);
  });

  test('with no press recorded, every action runs', () => {
    expect(new ShortcutMemory().isEcho('CmdOrCtrl+G', 0)).toBe(false);
  });
});
