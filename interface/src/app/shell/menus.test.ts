import { describe, expect, test, vi } from 'vitest';
import type { RevisionsMenuState } from '../../core/core';
import { commandAt, nativeMenuItems, placedCommands, runPath, type Menu, type MenuEntry, type NativeItem } from './menuModel';
import { buildMenus, type FormatInfo, type MenuContext, type ShellActions } from './menus';
import type { ShellCommands } from './shellCommands';
import type { ViewId } from './views';

const screenPalette = ['scene_heading', 'action', 'character', 'parenthetical', 'dialogue', 'transition', 'shot', 'centered', 'lyric', 'note', 'section', 'synopsis'];
const formats: FormatInfo[] = [
  { id: 'feature', name: 'Feature screenplay', kind: 'screen', palette: screenPalette, laidOut: [...screenPalette, 'page_break', 'act_break', 'act_end'] },
  { id: 'short', name: 'Short film', kind: 'screen', palette: screenPalette, laidOut: [...screenPalette, 'page_break', 'act_break', 'act_end'] },
  { id: 'novel', name: 'Novel manuscript', kind: 'prose', palette: ['chapter_heading', 'paragraph', 'scene_break', 'note', 'section', 'synopsis'], laidOut: ['chapter_heading', 'paragraph', 'scene_break', 'note', 'section', 'synopsis'] },
  { id: 'commercial', name: 'Commercial (AV two-column)', kind: 'av', palette: ['av_row'], laidOut: ['av_row', 'note', 'section'] },
];

const unlocked: RevisionsMenuState = {
  sceneNumbersShown: true, renumberEnabled: false, omitSceneId: null, pagesLocked: false,
  lockItem: 'Lock Pages and Scene Numbers', lockItemShown: true, startRevisionItem: 'Start Blue Revision', nextColour: 'blue',
  startRevisionEnabled: true, clearMarksEnabled: false, button: 'Revisions', openColour: null, swatch: null,
  lockStatus: 'Pages are not locked. Lock when the shooting script goes out.', revisionStatus: 'No revision open.', revisionHeader: null,
};

function actions(): ShellActions {
  const names = ['showView', 'editor', 'undo', 'redo', 'openPalette', 'togglePalette', 'showShortcuts', 'takeABreath', 'setLight', 'zoom',
    'numberScenes', 'renumberScenes', 'omitScene', 'lockOrUnlockPages', 'startRevision', 'clearRevisionMarks'];
  return Object.fromEntries(names.map((name) => [name, vi.fn()])) as unknown as ShellActions;
}

function menusFor(overrides: Partial<MenuContext> & { formatId?: string } = {}): Menu[] {
  const { formatId = 'feature', ...rest } = overrides;
  return buildMenus({
    inside: false, formats, templates: [{ id: 'short', name: 'Short film', hint: 'One clear turn, ten pages or fewer', format: 'short' }],
    format: formats.find((format) => format.id === formatId)!, shown: 'script' as ViewId, revisions: unlocked, hasCharacters: true, openColourName: null,
    canUndo: false, canRedo: false, light: 'system', zoom: 1, commands: {}, actions: actions(), ...rest,
  });
}

function labels(items: MenuEntry[]): string[] {
  return items.map((item) => (item.kind === 'separator' ? '-' : item.kind === 'predefined' ? `<${item.item}>` : item.label));
}

function itemsAt(menus: Menu[], path: string): MenuEntry[] {
  const [top, ...rest] = path.split('/');
  let items = menus.find((menu) => menu.label === top)!.items;
  for (const label of rest) {
    const found = items.find((item) => item.kind === 'submenu' && item.label === label);
    if (!found || found.kind !== 'submenu') throw new Error(`no submenu ${path}`);
    items = found.items;
  }
  return items;
}

describe('the menu model', () => {
  test('lists the menus in order, the application and Window menus only for the Mac', () => {
    const menus = menusFor();
    expect(menus.map((menu) => menu.label)).toEqual(['Quillane', 'File', 'Edit', 'Format', 'View', 'Script', 'Revisions', 'Production', 'Window', 'Help']);
    expect(menus.filter((menu) => menu.macOnly).map((menu) => menu.label)).toEqual(['Quillane', 'Window']);
    expect(labels(itemsAt(menus, 'Edit'))).toEqual([
      'Undo', 'Redo', '-', '<cut>', '<copy>', '<paste>', '<selectAll>', '-', 'Find', 'Add Note', 'Show Notes', 'Spelling',
      'Go to Scene…', 'Jump to Anything…', '-', 'Rename Character…',
    ]);
    expect(labels(itemsAt(menus, 'Help'))).toEqual([
      'Show the Tour', 'Keyboard Shortcuts', 'Jump to Anything…', '-', "What's New", 'Tester Checklist', 'Send Feedback…', '-', 'Check for Updates…',
    ]);
  });

  test("an item whose work another area hasn't wired yet is disabled, and runs once it is", () => {
    expect(commandAt(menusFor(), 'File/Save')).toMatchObject({ enabled: false, keys: 'CmdOrCtrl+S', hint: 'Quillane also saves as you write' });
    expect(runPath(menusFor(), 'File/Save')).toBe(false);
    const save = vi.fn();
    const newDocument = vi.fn();
    const menus = menusFor({ commands: { save, newDocument } satisfies ShellCommands });
    expect(runPath(menus, 'File/Save')).toBe(true);
    expect(runPath(menus, 'File/New/Novel manuscript')).toBe(true);
    expect(save).toHaveBeenCalledTimes(1);
    expect(newDocument).toHaveBeenCalledWith('novel');
    expect(commandAt(menus, 'File/New/Feature screenplay')?.keys).toBe('CmdOrCtrl+N');
    expect(commandAt(menus, 'File/New/Short film')?.keys).toBeUndefined();
  });

  test('commands for the text reach the editor, and those that act on the page wait for the script view', () => {
    const shell = actions();
    const menus = menusFor({ actions: shell });
    runPath(menus, 'Edit/Find/Find Next');
    runPath(menus, 'Format/Style/Italic');
    runPath(menus, 'Format/Element/Parenthetical');
    expect(vi.mocked(shell.editor).mock.calls).toEqual([
      ['find-next', { back: false }],
      ['style', { mark: 'em' }],
      ['type', { type: 'parenthetical' }],
    ]);
    const elsewhere = menusFor({ shown: 'breakdown' });
    expect(commandAt(elsewhere, 'Edit/Find/Find Next')?.enabled).toBe(false);
    expect(commandAt(elsewhere, 'Edit/Find/Find…')?.enabled).toBe(true);
    expect(commandAt(menusFor({ formatId: 'commercial' }), 'Edit/Find/Find…')?.enabled).toBe(false);
  });

  test('the first nine elements of the palette get CmdOrCtrl+1 to 9', () => {
    const elements = itemsAt(menusFor(), 'Format/Element');
    expect(labels(elements)).toEqual(['Scene Heading', 'Action', 'Character', 'Parenthetical', 'Dialogue', 'Transition', 'Shot', 'Centered', 'Lyric', 'Hidden Note', 'Section', 'Synopsis']);
    expect(elements.map((item) => (item.kind === 'command' ? item.keys ?? null : null))).toEqual([
      'CmdOrCtrl+1', 'CmdOrCtrl+2', 'CmdOrCtrl+3', 'CmdOrCtrl+4', 'CmdOrCtrl+5', 'CmdOrCtrl+6', 'CmdOrCtrl+7', 'CmdOrCtrl+8', 'CmdOrCtrl+9', null, null, null,
    ]);
  });

  test.each([
    ['feature', ['Page Break', 'Act Break', 'End of Act', 'Shot', 'Centered Text', 'Lyric', 'Outline Section', 'Synopsis', 'Note'], true],
    ['novel', ['Page Break', 'Outline Section', 'Synopsis', 'Note'], false],
    ['commercial', ['Page Break', 'Outline Section', 'Note'], false],
  ])('a %s script inserts the elements its format lays out, and offers dual dialogue only on screen', (formatId, inserts, dual) => {
    const menus = menusFor({ formatId });
    expect(labels(itemsAt(menus, 'Format/Insert'))).toEqual(inserts);
    expect(commandAt(menus, 'Format/Insert/Page Break')?.keys).toBe('CmdOrCtrl+Enter');
    expect(commandAt(menus, 'Format/Dual Dialogue') !== null).toBe(dual);
    // Off the script, Ctrl+Enter belongs to the place shown (the take logger circles with it).
    expect(commandAt(menusFor({ formatId, shown: 'onset' }), 'Format/Insert/Page Break')?.enabled).toBe(false);
  });

  test('a prose document offers no Dialogue view, no production places and no scene numbers', () => {
    const menus = menusFor({ formatId: 'novel' });
    const views = itemsAt(menus, 'View').slice(0, 4);
    expect(views.map((item) => item.kind === 'command' && [item.label, item.keys, item.enabled, item.checked])).toEqual([
      ['Script', 'CmdOrCtrl+Alt+1', true, true],
      ['Outline and beats', 'CmdOrCtrl+Alt+2', true, false],
      ['Dialogue', 'CmdOrCtrl+Alt+3', false, false],
      ['Pages', 'CmdOrCtrl+Alt+4', true, false],
    ]);
    const places = placedCommands(menus).filter((placed) => placed.path.startsWith('Production/'));
    expect(places.map((placed) => placed.command.label)).toEqual([
      'Breakdown', 'Stripboard', 'Shot list', 'Casting', 'Locations', 'Storyboards', 'Previs and references', 'Gear', 'Budget',
      'Call sheets', 'On set: takes and reports', 'Cast and crew', 'Releases and permits', 'Edit, sound and delivery',
    ]);
    expect(places.every((placed) => !placed.command.enabled)).toBe(true);
    expect(commandAt(menus, 'Script/Characters and Dialogue')?.enabled).toBe(false);
    // The core says a novel has no scene numbers or page lock.
    const prose = menusFor({ formatId: 'novel', revisions: { ...unlocked, sceneNumbersShown: false, lockItemShown: false } });
    expect(labels(itemsAt(prose, 'Script'))[0]).toBe('Characters and Dialogue');
    expect(labels(itemsAt(prose, 'Revisions'))).toEqual(['Start Blue Revision', 'Clear Revision Marks', '-', 'Export Revised Pages…']);
  });

  test('the Production menu checks the place shown', () => {
    const menus = menusFor({ shown: 'stripboard' });
    expect(commandAt(menus, 'Production/Stripboard')).toMatchObject({ checked: true, enabled: true });
    expect(commandAt(menus, 'Production/Budget')).toMatchObject({ checked: false, enabled: true });
    expect(commandAt(menus, 'View/Script')?.checked).toBe(false);
  });

  test('the Revisions and Scene Numbers menus follow the core, and Omit Current Scene names the scene at the caret', () => {
    const shell = actions();
    const open: RevisionsMenuState = {
      ...unlocked, pagesLocked: true, renumberEnabled: true, lockItem: 'Unlock Pages', omitSceneId: 'b_2',
      startRevisionItem: 'Start Pink Revision', clearMarksEnabled: true, openColour: 'blue',
    };
    const menus = menusFor({ revisions: open, openColourName: 'Blue', actions: shell });
    expect(labels(itemsAt(menus, 'Revisions'))).toEqual(['Unlock Pages', 'Start Pink Revision', 'Clear Revision Marks', '-', 'Export Blue Pages…']);
    expect(commandAt(menus, 'Revisions/Clear Revision Marks')?.enabled).toBe(true);
    expect(labels(itemsAt(menus, 'Script/Scene Numbers'))).toEqual(['Number Scenes', 'Renumber, Keeping Locked Numbers', 'Omit Current Scene']);
    runPath(menus, 'Script/Scene Numbers/Omit Current Scene');
    expect(shell.omitScene).toHaveBeenCalledWith('b_2');
    expect(commandAt(menus, 'File/Export/PDF, Blue Pages Only…')).not.toBeNull();

    const closed = menusFor();
    expect(commandAt(closed, 'Script/Scene Numbers/Omit Current Scene')?.enabled).toBe(false);
    expect(commandAt(closed, 'Script/Scene Numbers/Renumber, Keeping Locked Numbers')?.enabled).toBe(false);
    expect(commandAt(closed, 'Revisions/Clear Revision Marks')?.enabled).toBe(false);
    expect(commandAt(closed, 'Revisions/Export Revised Pages…')?.enabled).toBe(false);
    expect(commandAt(closed, 'File/Export/PDF, Revised Pages Only…')?.enabled).toBe(false);
  });

  test('Script Format lists the formats of the same AV-or-not kind with the current one checked', () => {
    expect(itemsAt(menusFor({ formatId: 'novel' }), 'File/Script Format').map((item) => item.kind === 'command' && [item.label, item.checked])).toEqual([
      ['Feature screenplay', false], ['Short film', false], ['Novel manuscript', true],
    ]);
    expect(labels(itemsAt(menusFor({ formatId: 'commercial' }), 'File/Script Format'))).toEqual(['Commercial (AV two-column)']);
  });

  test('Rename Character… is on outside AV scripts once a cue names somebody', () => {
    const renameCharacter = vi.fn();
    const cases: [string, boolean, boolean][] = [
      ['feature', true, true],
      ['novel', true, true],
      ['feature', false, false],
      ['commercial', true, false],
    ];
    for (const [formatId, hasCharacters, enabled] of cases) {
      expect(commandAt(menusFor({ formatId, hasCharacters, commands: { renameCharacter } }), 'Edit/Rename Character…')?.enabled, `${formatId} ${hasCharacters}`).toBe(enabled);
    }
  });

  test('inside the host: Close Window, Full Screen, Earlier Versions and Check for Updates', () => {
    const outside = menusFor({ commands: { checkForUpdates: vi.fn() } });
    const inside = menusFor({ inside: true, commands: { checkForUpdates: vi.fn() } });
    expect(labels(itemsAt(outside, 'File')).slice(-1)).toEqual(['Script Format']);
    expect(labels(itemsAt(inside, 'File')).slice(-3)).toEqual(['Script Format', '-', '<closeWindow>']);
    expect(labels(itemsAt(inside, 'View'))).toContain('<fullscreen>');
    expect(labels(itemsAt(outside, 'View'))).not.toContain('<fullscreen>');
    expect(commandAt(outside, 'Help/Check for Updates…')?.enabled).toBe(false);
    expect(commandAt(inside, 'Help/Check for Updates…')?.enabled).toBe(true);
    const versions = (menus: Menu[]) => menus.find((menu) => menu.label === 'File')!.items.find((item) => item.kind !== 'separator' && item.label === 'Earlier Versions');
    expect(versions(outside)).toMatchObject({ kind: 'command', enabled: false, hint: 'In the desktop app' });
    expect(versions(inside)).toMatchObject({ kind: 'submenu', enabled: true, items: [{ label: 'None yet: one is kept every ten minutes', enabled: false }] });
  });

  test('zoom stops at its ends', () => {
    expect(commandAt(menusFor({ zoom: 2 }), 'View/Zoom/Zoom In')?.enabled).toBe(false);
    expect(commandAt(menusFor({ zoom: 0.6 }), 'View/Zoom/Zoom Out')?.enabled).toBe(false);
    expect(commandAt(menusFor({ zoom: 1 }), 'View/Zoom/Zoom In')?.enabled).toBe(true);
  });
});

describe('the native menu', () => {
  test('gets the text without the actions, and only the menus and predefined items this platform has', () => {
    const items = nativeMenuItems(menusFor({ inside: true }), false);
    expect(items.map((item) => item.type === 'submenu' && item.text)).toEqual(['File', 'Edit', 'Format', 'View', 'Script', 'Revisions', 'Production', 'Help']);
    const text = JSON.stringify(items);
    expect(JSON.parse(text)).toEqual(items);
    const edit = (items[1] as Extract<NativeItem, { type: 'submenu' }>).items;
    expect(edit.slice(0, 7)).toEqual([
      { type: 'command', text: 'Undo', enabled: false, accelerator: 'CmdOrCtrl+Z' },
      { type: 'command', text: 'Redo', enabled: false, accelerator: 'CmdOrCtrl+Shift+Z' },
      { type: 'separator' },
      { type: 'predefined', item: 'cut' },
      { type: 'predefined', item: 'copy' },
      { type: 'predefined', item: 'paste' },
      { type: 'predefined', item: 'selectAll' },
    ]);
    const mac = nativeMenuItems(menusFor({ inside: true }), true);
    expect(mac[0]).toMatchObject({ type: 'submenu', text: 'Quillane' });
    // Services, Hide and the like are the Mac's own: the host's menu service has none of them.
    expect((mac[0] as Extract<NativeItem, { type: 'submenu' }>).items).toEqual([
      { type: 'command', text: 'Settings…', enabled: false, accelerator: 'CmdOrCtrl+,' },
      { type: 'separator' },
      { type: 'predefined', item: 'quit', text: 'Quit Quillane' },
    ]);
  });

  test('without the Mac\'s application menu, File ends with Close Window and Quit', () => {
    const fileOf = (items: NativeItem[]) => (items[0] as Extract<NativeItem, { type: 'submenu' }>).items;
    expect(fileOf(nativeMenuItems(menusFor({ inside: true }), false)).slice(-3)).toEqual([
      { type: 'separator' },
      { type: 'predefined', item: 'closeWindow' },
      { type: 'predefined', item: 'quit' },
    ]);
    const mac = nativeMenuItems(menusFor({ inside: true }), true);
    expect(fileOf(mac.slice(1)).at(-1)).toEqual({ type: 'predefined', item: 'closeWindow' });
  });

  test('a changed action alone leaves the text the same; a changed check mark does not', () => {
    const text = (context: Partial<MenuContext>) => JSON.stringify(nativeMenuItems(menusFor({ inside: true, ...context }), false));
    expect(text({ actions: actions() })).toBe(text({ actions: actions() }));
    expect(text({ light: 'day' })).not.toBe(text({ light: 'night' }));
  });

  test('the welcome project is offered only while the project has no production work, with the hint saying why', () => {
    const welcomeItem = (enabled: boolean) => {
      const run = vi.fn(() => true);
      const item = itemsAt(menusFor({ commands: { welcome: { enabled, run } } }), 'File/New from Template').find(
        (entry) => entry.kind === 'command' && entry.label === 'The Welcome Project',
      );
      return { item: item as Extract<MenuEntry, { kind: 'command' }>, run };
    };
    const offered = welcomeItem(true);
    expect(offered.item).toMatchObject({ enabled: true, hint: 'The sample with a schedule, call sheet and budget' });
    offered.item.run!();
    expect(offered.run).toHaveBeenCalledTimes(1);
    expect(welcomeItem(false).item).toMatchObject({ enabled: false, hint: 'For a project with no production work yet' });
  });
});
