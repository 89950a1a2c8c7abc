import { describe, expect, test, vi } from 'vitest';
import type { Menu } from './menuModel';
import { paletteEntries, searchPalette, type PaletteScene } from './palette';

function scene(id: number, heading: string, speakers: string[] = []): PaletteScene {
  return { id: `s${id}`, badge: String(id), heading, eighths: '1 2/8', speakers };
}

const menus: Menu[] = [
  {
    label: 'Quillane', macOnly: true,
    items: [{ kind: 'command', label: 'Settings…', keys: 'CmdOrCtrl+,', enabled: true, run: () => {} }],
  },
  {
    label: 'Edit',
    items: [
      { kind: 'command', label: 'Undo', keys: 'CmdOrCtrl+Z', enabled: false, run: () => {} },
      {
        kind: 'submenu', label: 'Find', enabled: true,
        items: [{ kind: 'command', label: 'Find and Replace…', keys: 'CmdOrCtrl+Alt+F', enabled: true, run: () => {} }],
      },
      { kind: 'submenu', label: 'Spelling', enabled: false, items: [{ kind: 'command', label: 'Check Spelling…', enabled: true, run: () => {} }] },
      { kind: 'command', label: 'Go to Scene…', keys: 'CmdOrCtrl+J', enabled: true, run: () => {} },
      { kind: 'command', label: 'Rename Character…', enabled: true, run: () => {} },
    ],
  },
  {
    label: 'Script',
    items: [
      { kind: 'command', label: 'Take a Breath', hint: 'One minute of slow breathing', enabled: true, run: () => {} },
      { kind: 'command', label: 'Insert Page', keys: 'CmdOrCtrl+Enter', hint: 'After the caret', enabled: true, run: () => {} },
    ],
  },
];

function entriesFor(scenes: PaletteScene[], openScene = vi.fn()) {
  return paletteEntries({
    characters: [
      { name: 'LENA', scenes: 2, firstSceneId: 's1' },
      { name: 'MARY ANN', scenes: 1, firstSceneId: 's2' },
    ],
    scenes,
    views: ['script', 'breakdown'],
    actions: [{ label: 'Take a breath', hint: 'One minute of slow breathing', run: () => {} }],
    menus,
    openScene,
    showView: () => {},
    mac: false,
  });
}

const kitchen = [scene(1, 'INT. KITCHEN - DAY', ['LENA', 'MARCUS', 'ODILE', 'DESMOND']), scene(2, 'EXT. YARD - NIGHT', ['MARY ANN'])];

describe('the entries of the palette', () => {
  test('characters, scenes and places read as the writer sees them', () => {
    const entries = entriesFor(kitchen);
    const shown = entries.map(({ group, badge, label, hint, keys }) => ({ group, badge, label, hint, keys }));
    expect(shown.slice(0, 6)).toEqual([
      { group: 'Characters', badge: 'L', label: 'Lena', hint: 'Speaks in 2 scenes. Opens the first.', keys: undefined },
      { group: 'Characters', badge: 'M', label: 'Mary ann', hint: 'Speaks in 1 scene. Opens the first.', keys: undefined },
      { group: 'Scenes', badge: '1', label: 'INT. KITCHEN - DAY', hint: '1 2/8 pages · LENA · MARCUS · ODILE', keys: undefined },
      { group: 'Scenes', badge: '2', label: 'EXT. YARD - NIGHT', hint: '1 2/8 pages · MARY ANN', keys: undefined },
      { group: 'Go to', badge: '→', label: 'Script', hint: 'Write', keys: undefined },
      { group: 'Go to', badge: '→', label: 'Breakdown', hint: 'Plan', keys: undefined },
    ]);
  });

  test('menu commands join the actions without their ellipsis, with their path and their keys as Linux writes them', () => {
    const doing = entriesFor(kitchen).filter((entry) => entry.group === 'Do something');
    expect(doing.map(({ label, hint, keys }) => ({ label, hint, keys }))).toEqual([
      { label: 'Take a breath', hint: 'One minute of slow breathing', keys: undefined },
      { label: 'Find and Replace', hint: 'Edit › Find', keys: 'Ctrl+Alt+F' },
      { label: 'Rename Character', hint: 'Edit', keys: undefined },
      { label: 'Insert Page', hint: 'Script · After the caret', keys: 'Ctrl+Enter' },
    ]);
  });

  test('running a character opens the first scene it speaks in', () => {
    const openScene = vi.fn();
    entriesFor(kitchen, openScene).find((entry) => entry.label === 'Lena')!.run();
    expect(openScene).toHaveBeenCalledWith('s1');
  });
});

describe('searching the palette', () => {
  test('every word must be in the searchable text: lena kitchen finds the scene, not the character', () => {
    const found = searchPalette(entriesFor(kitchen), 'Lena  KITCHEN');
    expect(found.map((entry) => `${entry.group}: ${entry.label}`)).toEqual(['Scenes: INT. KITCHEN - DAY']);
    expect(searchPalette(entriesFor(kitchen), 'lena').map((entry) => entry.label)).toEqual(['Lena', 'INT. KITCHEN - DAY']);
    expect(searchPalette(entriesFor(kitchen), 'plan').map((entry) => entry.label)).toEqual(['Breakdown']);
    expect(searchPalette(entriesFor(kitchen), 'nothing like this')).toEqual([]);
  });

  test('an empty query shows five scenes, a letter up to eight per group', () => {
    const many = Array.from({ length: 12 }, (_, index) => scene(index + 1, `INT. ROOM ${index + 1} - DAY`));
    const count = (query: string) => searchPalette(entriesFor(many), query).filter((entry) => entry.group === 'Scenes').length;
    expect(count('')).toBe(5);
    expect(count(' ')).toBe(5);
    expect(count('r')).toBe(8);
    const groups = searchPalette(entriesFor(many), '').map((entry) => entry.group);
    expect([...new Set(groups)]).toEqual(['Characters', 'Scenes', 'Go to', 'Do something']);
  });
});
