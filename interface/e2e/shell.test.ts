import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, openWorkspace, type RunningApp } from './support/browser';
import { chooseMenu, openFountain } from './support/workspace';

const kitchen = `INT. KITCHEN - DAY

LENA
Where's the kettle?

MARCUS
Where you left it.

EXT. YARD - NIGHT

LENA
Found it.
`;

// Twelve scenes, each with a speaker, so the palette has more than it may show.
const twelveRooms = Array.from({ length: 12 }, (_, index) => `INT. ROOM ${index + 1} - DAY\n\nODILE\nLine ${index + 1}.\n`).join('\n');

const openPage = (app: RunningApp, setup?: () => void) => openWorkspace(app, { fresh: true, setup });

async function shownEntries(page: Page): Promise<string[]> {
  return page.locator('.palette__group').evaluateAll((groups) =>
    groups.flatMap((group) => [...group.querySelectorAll('.palette__label')].map((label) => `${group.getAttribute('data-group')}: ${label.textContent}`)),
  );
}

describe('the application shell in a plain browser', () => {
  let app: RunningApp;

  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  test('Ctrl+K opens the palette and closes it again; Escape closes it too', async () => {
    const { page, errors } = await openPage(app);
    const palette = page.getByTestId('palette');
    await page.keyboard.press('Control+k');
    await palette.waitFor();
    expect(await page.getByPlaceholder('A scene, a character, a place in the project, or something to do').evaluate((field) => field === document.activeElement)).toBe(true);
    expect(await page.locator('.palette__foot').textContent()).toBe('↑↓ to move↵ to openesc to close');
    await page.keyboard.press('Control+k');
    await palette.waitFor({ state: 'detached' });
    await page.keyboard.press('Control+k');
    await palette.waitFor();
    await page.keyboard.press('Escape');
    await palette.waitFor({ state: 'detached' });
    expect(errors).toEqual([]);
  });

  test('lena kitchen finds the scene where LENA speaks in the kitchen, not the character; Enter opens it', async () => {
    const { page, errors } = await openPage(app, () => localStorage.setItem('quillane.view', 'breakdown'));
    await openFountain(page, kitchen);
    await page.keyboard.press('Control+k');
    await page.keyboard.type('lena kitchen');
    expect(await shownEntries(page)).toEqual(['Scenes: INT. KITCHEN - DAY']);
    expect(await page.locator('.palette__hint').first().textContent()).toBe('1/8 pages · LENA · MARCUS');
    await page.keyboard.press('Enter');
    await page.getByTestId('palette').waitFor({ state: 'detached' });
    // Opening a scene shows the script.
    await page.getByTestId('page-area').waitFor();

    await page.keyboard.press('Control+k');
    await page.keyboard.type('nowhere at all');
    expect(await page.locator('.palette__nothing').textContent()).toBe('Nothing matches "nowhere at all".');
    expect(errors).toEqual([]);
  });

  test('an empty query shows at most five scenes; one letter up to eight', async () => {
    const { page } = await openPage(app);
    await openFountain(page, twelveRooms);
    await page.keyboard.press('Control+k');
    const scenes = page.locator('.palette__group[data-group="Scenes"] .palette__entry');
    expect(await scenes.count()).toBe(5);
    expect(await page.locator('.palette__group[data-group="Characters"] .palette__label').allTextContents()).toEqual(['Odile']);
    await page.keyboard.type('r');
    expect(await scenes.count()).toBe(8);
    // Arrows move within the list.
    await page.keyboard.press('ArrowDown');
    expect(await page.locator('[role="option"][aria-selected="true"] .palette__label').textContent()).not.toBe('');
  });

  test('a prose document offers no Dialogue view and no production places', async () => {
    const { page } = await openPage(app);
    expect(await page.locator('.sidebar button[data-view="dialogue"]').count()).toBe(1);
    await page.evaluate(() => window.__quillaneWorkspace!.run('document.new', { format: 'novel' }));
    expect(await page.locator('.sidebar button[data-view]').allTextContents()).toEqual(['Script', 'Outline and beats', 'Pages']);
    await page.getByTestId('menu-bar').getByRole('menuitem', { name: 'View', exact: true }).click();
    const dialogue = page.locator('.menu-list [role="menuitemcheckbox"]', { hasText: 'Dialogue' });
    expect(await dialogue.getAttribute('aria-disabled')).toBe('true');
  });

  test('a stored "breakdown" view shows its place on a screenplay and the script on a prose document', async () => {
    const { page } = await openPage(app, () => localStorage.setItem('quillane.view', 'breakdown'));
    await page.getByTestId('breakdown').waitFor();
    await page.evaluate(() => window.__quillaneWorkspace!.run('document.new', { format: 'novel' }));
    await page.getByTestId('page-area').waitFor();
    expect(await page.getByTestId('breakdown').count()).toBe(0);
    expect(await page.locator('.sidebar button[aria-current="page"]').textContent()).toBe('Script');
  });

  test('the drawn menus run their commands: scene numbers, the shortcuts sheet, the light', async () => {
    const { page, errors } = await openPage(app);
    await openFountain(page, kitchen);
    const choose = (...path: string[]) => chooseMenu(page, ...path);
    await choose('Script', 'Scene Numbers', 'Number Scenes');
    const numbers = await page.evaluate(() =>
      window.__quillaneWorkspace!.core.call('document.get', {}).document.blocks.filter((block) => block.type === 'scene_heading').map((block) => block.sceneNumber));
    expect(numbers).toEqual(['1', '2']);

    await choose('Revisions', 'Start Blue Revision');
    await page.getByTestId('menu-bar').getByRole('menuitem', { name: 'Revisions', exact: true }).click();
    expect(await page.locator('.menu-list').textContent()).toContain('Start Pink Revision');
    await page.keyboard.press('Escape');

    // Under the open revision, what the writer types is marked; undo takes the mark back with the words.
    await page.locator('.script-page > p', { hasText: 'Found it.' }).click();
    await page.keyboard.press('End');
    await page.keyboard.type(' Finally.');
    const revised = page.locator('.script-page > p.revised[data-revision="blue"]');
    await expect.poll(() => revised.allTextContents()).toEqual(['Found it. Finally.']);
    await page.keyboard.press('Control+z');
    await expect.poll(() => revised.count()).toBe(0);

    await choose('View', 'Light', 'Night');
    expect(await page.evaluate(() => document.documentElement.dataset.light)).toBe('night');
    expect(await page.evaluate(() => localStorage.getItem('quillane.light'))).toBe('night');

    await page.keyboard.press('Control+/');
    await page.getByTestId('shortcuts-sheet').waitFor();
    expect(await page.getByTestId('shortcuts-sheet').textContent()).toContain('Typed as action, becomes a cue and dialogue');
    await page.keyboard.press('Escape');
    await page.getByTestId('shortcuts-sheet').waitFor({ state: 'detached' });
    expect(errors).toEqual([]);
  });

  test('the caret\'s scene is the one Omit Current Scene takes, with a toast whose Undo brings it back', async () => {
    const { page, errors } = await openPage(app);
    await openFountain(page, kitchen);
    await page.locator('.script-page > p', { hasText: 'Found it.' }).click();
    await chooseMenu(page, 'Script', 'Scene Numbers', 'Omit Current Scene');
    await expect
      .poll(() => page.getByTestId('toast-message').textContent())
      .toBe('Scene omitted: its pages are gone and its number stays reserved. Undo brings it back.');
    const omitted = () =>
      page.evaluate(() =>
        window.__quillaneWorkspace!.core.call('document.get', {}).document.blocks.filter((block) => block.omitted).map((block) => block.text),
      );
    expect(await omitted()).toEqual(['EXT. YARD - NIGHT']);
    await page.getByTestId('toast').getByRole('button', { name: 'Undo' }).click();
    await expect.poll(omitted).toEqual([]);
    expect(errors).toEqual([]);
  });

  test('View Options from the status bar sets the same preferences the View menu checks', async () => {
    const { page, errors } = await openPage(app);
    await page.getByTestId('status-bar').getByRole('button', { name: 'View', exact: true }).click();
    const sheet = page.getByTestId('view-options');
    await sheet.getByLabel('Typewriter Scrolling').check();
    await sheet.getByLabel('Night').check();
    await sheet.getByRole('button', { name: 'Zoom In' }).click();
    expect(await sheet.getByLabel('Zoom', { exact: true }).textContent()).toBe('110%');
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('quillane.prefs') ?? '{}'));
    expect(stored).toMatchObject({ typewriter: true, zoom: 1.1 });
    expect(await page.evaluate(() => document.documentElement.dataset.light)).toBe('night');
    await page.keyboard.press('Escape');
    await sheet.waitFor({ state: 'detached' });

    await page.getByTestId('menu-bar').getByRole('menuitem', { name: 'View', exact: true }).click();
    const typewriter = page.locator('.menu-item', { hasText: 'Typewriter Scrolling' }).first();
    expect(await typewriter.getAttribute('aria-checked')).toBe('true');
    await page.keyboard.press('Escape');
    expect(errors).toEqual([]);
  });

  test('the scene list beside the page goes to a scene, and View > Scene List hides it', async () => {
    const { page, errors } = await openPage(app);
    await openFountain(page, kitchen);
    const navigator = page.getByTestId('scene-navigator');
    await navigator.getByRole('button', { name: /^2\. EXT\. YARD - NIGHT/ }).click();
    const caretBlock = await page.evaluate(() => window.getSelection()?.anchorNode?.parentElement?.closest('p')?.textContent);
    expect(caretBlock).toBe('EXT. YARD - NIGHT');
    await navigator.locator('[aria-current]', { hasText: 'EXT. YARD - NIGHT' }).waitFor();

    await chooseMenu(page, 'View', 'Scene List');
    await navigator.waitFor({ state: 'detached' });
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem('quillane.prefs') ?? '{}').showNavigator)).toBe(false);
    expect(errors).toEqual([]);
  });

  test('a toast with Undo closes by itself after seven seconds', async () => {
    const { page, errors } = await openPage(app);
    await chooseMenu(page, 'File', 'New', 'Short film');
    const toast = page.getByTestId('toast');
    await toast.getByRole('button', { name: 'Undo' }).waitFor();
    const shownAt = Date.now();
    await page.waitForTimeout(6_000);
    expect(await toast.isVisible()).toBe(true);
    await toast.waitFor({ state: 'detached', timeout: 3_000 });
    expect(Date.now() - shownAt).toBeGreaterThanOrEqual(6_500);
    expect(errors).toEqual([]);
  });

  test('the workspace opens with the return greeting where a resume note is kept; picking up shows the block', async () => {
    const first = await openPage(app);
    await openFountain(first.page, kitchen);
    await first.page.evaluate(() => {
      const { document } = window.__quillaneWorkspace!.core.call('document.get', {});
      const block = document.blocks.find((entry) => entry.text === 'Found it.')!;
      const threeHours = 3 * 60 * 60 * 1000;
      localStorage.setItem('quillane.resume', JSON.stringify({ docId: document.id, blockId: block.id, note: 'Give the kettle a history', at: Date.now() - threeHours }));
    });
    await expect.poll(() => first.page.evaluate(() => localStorage.getItem('quillane.draft') ?? '')).toContain('Found it.');
    await first.page.close();
    // Opened again on the same storage: the page before started from none.
    const { page, errors } = await openWorkspace(app);
    const greeting = page.getByTestId('return-greeting');
    await greeting.waitFor();
    expect(await greeting.locator('p').allTextContents()).toEqual([
      'You were last here 3 hours ago, in EXT. YARD - NIGHT.',
      'Your note to yourself: “Give the kettle a history”',
    ]);
    await greeting.getByRole('button', { name: 'Pick up where I left off' }).click();
    await greeting.waitFor({ state: 'detached' });
    await expect.poll(() => page.evaluate(() => window.getSelection()?.anchorNode?.parentElement?.closest('p')?.textContent)).toBe('Found it.');
    expect(await page.evaluate(() => localStorage.getItem('quillane.resume'))).toBeNull();

    // "Not now" keeps the note for another time; an entry of another shape greets nobody.
    await page.evaluate(() => localStorage.setItem('quillane.resume', JSON.stringify({ docId: 'doc_elsewhere', blockId: 'b', note: 'Not this script', at: Date.now() })));
    await page.reload();
    await greeting.waitFor();
    expect(await greeting.locator('p').allTextContents()).toEqual(['You were last here just now.']);
    await greeting.getByRole('button', { name: 'Not now' }).click();
    await greeting.waitFor({ state: 'detached' });
    expect(await page.evaluate(() => localStorage.getItem('quillane.resume'))).not.toBeNull();
    await page.evaluate(() => localStorage.setItem('quillane.resume', JSON.stringify({ docId: 'doc_1', at: 'yesterday' })));
    await page.reload();
    await page.getByTestId('page-area').waitFor();
    expect(await greeting.count()).toBe(0);
    expect(errors).toEqual([]);
  });

  test('shortcuts read Ctrl, Alt and Shift off a Mac, in the menus, the sheet, the palette, the hint line and the tooltips', async () => {
    const { page, errors } = await openPage(app);
    await page.getByTestId('menu-bar').getByRole('menuitem', { name: 'Edit', exact: true }).click();
    const keysOf = (label: string) => page.locator('.menu-list > li', { has: page.locator(`:scope > .menu-item__label:text-is("${label}")`) }).locator('.menu-item__keys');
    expect(await keysOf('Redo').textContent()).toBe('Ctrl+Shift+Z');
    expect(await keysOf('Add Note').textContent()).toBe('Ctrl+Alt+M');
    await page.keyboard.press('Escape');

    await page.locator('.script-page > p').first().click();
    await expect.poll(() => page.getByTestId('hint-line').textContent()).toMatch(/ · Ctrl\+D dual dialogue$/);
    expect(await page.getByRole('button', { name: 'B', exact: true }).getAttribute('title')).toBe('Bold (Ctrl+B)');

    await page.keyboard.press('Control+k');
    await page.keyboard.type('focus mode');
    expect(await page.locator('.palette__entry', { hasText: 'Focus mode' }).first().locator('.palette__keys').textContent()).toBe('Ctrl+Shift+F');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Control+/');
    const sheet = page.getByTestId('shortcuts-sheet');
    expect(await sheet.locator('kbd').allTextContents()).toEqual(expect.arrayContaining(['Shift+Tab', 'Ctrl+1 to Ctrl+7', 'Ctrl+Shift+Z']));
    expect(await sheet.textContent()).not.toMatch(/[⌘⌥⇧⌃]/);
    expect(errors).toEqual([]);
  });

  test('the drawn menus walk with the keys as native menus do, and Escape gives the keyboard back to the page', async () => {
    const { page, errors } = await openPage(app);
    const bar = page.getByTestId('menu-bar');
    expect(await bar.getAttribute('role')).toBe('menubar');
    const focused = () =>
      page.evaluate(() => {
        const element = document.activeElement as HTMLElement | null;
        return element?.querySelector(':scope > .menu-item__label')?.textContent ?? element?.textContent ?? null;
      });
    const openMenus = () => page.locator('.menu-bar .menu-list').count();

    await page.locator('.script-page > p').first().click();
    await page.keyboard.press('F10');
    await expect.poll(focused).toBe('File');
    // Left from the first menu wraps to the last; no menu opens until asked.
    await page.keyboard.press('ArrowLeft');
    await expect.poll(focused).toBe('Help');
    expect(await openMenus()).toBe(0);
    // Down opens it on its first item that can be chosen ("Show the Tour" can't yet).
    await page.keyboard.press('ArrowDown');
    await expect.poll(focused).toBe('Keyboard Shortcuts');
    expect(await page.locator('.menu-bar .menu-list').first().getAttribute('aria-labelledby')).toBe(await bar.getByRole('menuitem', { name: 'Help', exact: true }).getAttribute('id'));
    // Up wraps to the last item that can be chosen, over the disabled ones and the separators.
    await page.keyboard.press('ArrowUp');
    await expect.poll(focused).toBe('Jump to Anything…');
    await page.keyboard.press('ArrowDown');
    await expect.poll(focused).toBe('Keyboard Shortcuts');
    // Right on a plain item goes to the next menu, open on its first item; Right on a submenu opens it.
    await page.keyboard.press('ArrowRight');
    await expect.poll(focused).toBe('New');
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => page.evaluate(() => document.activeElement?.closest('.menu-item--sub')?.querySelector('.menu-item__label')?.textContent)).toBe('New');
    await page.keyboard.press('ArrowDown');
    const inSubmenu = await focused();
    expect(inSubmenu).not.toBe('New');
    // Left leaves the submenu for the item that opened it.
    await page.keyboard.press('ArrowLeft');
    await expect.poll(focused).toBe('New');
    expect(await page.locator('.menu-item--sub[aria-expanded="true"]').count()).toBe(0);
    // Escape closes the menus and gives the keyboard back to the page.
    await page.keyboard.press('Escape');
    await expect.poll(openMenus).toBe(0);
    await expect.poll(() => page.evaluate(() => document.activeElement?.classList.contains('script-page'))).toBe(true);

    // Enter chooses.
    await page.keyboard.press('F10');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowDown');
    await expect.poll(focused).toBe('Keyboard Shortcuts');
    await page.keyboard.press('Enter');
    await page.getByTestId('shortcuts-sheet').waitFor();
    expect(await openMenus()).toBe(0);
    expect(errors).toEqual([]);
  });

  test('editor commands from the menu switch to the script first, then reach the editor', async () => {
    const { page } = await openPage(app, () => localStorage.setItem('quillane.view', 'stripboard'));
    await page.evaluate(() => {
      (window as unknown as { heard: unknown[] }).heard = [];
      window.addEventListener('quillane:editor', (event) => {
        (window as unknown as { heard: unknown[] }).heard.push({ detail: (event as CustomEvent).detail, page: !!document.querySelector('[data-testid="page-area"]') });
      });
    });
    await page.keyboard.press('Control+f');
    await page.getByTestId('page-area').waitFor();
    await expect.poll(() => page.evaluate(() => (window as unknown as { heard: unknown[] }).heard)).toEqual([
      { detail: { cmd: 'find', replace: false }, page: true },
    ]);
  });
});
