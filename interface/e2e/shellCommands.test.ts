import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, openWorkspace, type RunningApp } from './support/browser';
import { shownBlocks } from './support/scriptPage';
import { chooseMenu, openFountain } from './support/workspace';

const kitchen = `INT. KITCHEN - DAY

Lena fills the kettle.

LENA
Where's the kettle?

MARCUS
Where you left it.
`;

const openPage = (app: RunningApp, setup?: () => void) => openWorkspace(app, { fresh: true, setup });

const documentNow = (page: Page) => page.evaluate(() => window.__quillaneWorkspace!.core.call('document.get', {}).document);

describe('the shell commands that change the script', () => {
  let app: RunningApp;

  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  test('the revisions button says whether pages are locked and which revision is open, and runs the Revisions commands', async () => {
    const { page, errors } = await openPage(app);
    await openFountain(page, kitchen);
    const today = await page.evaluate(() => new Date().toISOString().slice(0, 10));
    const button = page.getByTestId('revisions-button');
    const panel = page.getByTestId('revisions-panel');
    const statusLines = () => panel.locator('.revisions-button__status').allTextContents();

    expect(await button.textContent()).toBe('Revisions');
    await button.click();
    await expect.poll(statusLines).toEqual(['Pages are not locked. Lock when the shooting script goes out.', 'No revision open.']);
    await panel.getByRole('menuitem', { name: 'Lock Pages and Scene Numbers' }).click();
    await panel.waitFor({ state: 'detached' });
    await expect.poll(() => button.textContent()).toBe('Locked');
    await button.click();
    await expect.poll(statusLines).toEqual([`Pages locked ${today}`, 'No revision open.']);
    await page.keyboard.press('Escape');
    await panel.waitFor({ state: 'detached' });

    await chooseMenu(page, 'Revisions', 'Start Blue Revision');
    await expect.poll(() => button.textContent()).toBe('Blue rev');
    expect(await button.locator('.revisions-button__swatch').evaluate((swatch) => getComputedStyle(swatch).backgroundColor)).toBe('rgb(207, 227, 255)');
    await button.click();
    await expect.poll(statusLines).toEqual([`Pages locked ${today}`, `Writing Blue revisions (${today}). Changes are marked automatically.`]);
    await expect.poll(() => panel.getByRole('menuitem').allTextContents()).toEqual(['Unlock Pages', 'Start Pink Revision', 'Clear Revision Marks', 'Export Blue Pages…']);
    // A click beside the panel closes it.
    await page.getByTestId('view-area').click();
    await panel.waitFor({ state: 'detached' });
    expect(errors).toEqual([]);
  });

  test('Rename Character renames the cue and the name in action, and the toast\'s Undo takes it back', async () => {
    const { page, errors } = await openPage(app);
    await openFountain(page, kitchen);
    await expect.poll(() => shownBlocks(page)).toContainEqual({ type: 'character', text: 'LENA' });
    const before = await shownBlocks(page);

    await chooseMenu(page, 'Edit', 'Rename Character…');
    const dialog = page.getByTestId('rename-character');
    expect(await dialog.getByRole('heading').textContent()).toBe('Rename a character');
    const picker = dialog.getByLabel('Character');
    expect(await picker.locator('option').allTextContents()).toEqual(['LENA', 'MARCUS']);
    expect(await picker.inputValue()).toBe('LENA');
    const rename = dialog.getByRole('button', { name: 'Rename' });
    const newName = dialog.getByPlaceholder('e.g. THEO');
    expect(await rename.isDisabled()).toBe(true);
    await newName.fill('lena');
    await expect.poll(() => rename.isDisabled()).toBe(true);
    await newName.fill('nora');
    await rename.click();
    await dialog.waitFor({ state: 'detached' });

    await expect.poll(() => page.getByTestId('toast-message').textContent()).toBe('Renamed LENA to NORA in 2 places.');
    await expect.poll(() => shownBlocks(page)).toEqual(
      before.map((block) => ({ ...block, text: block.text.replace('LENA', 'NORA').replace('Lena', 'Nora') })),
    );
    await page.getByTestId('toast').getByRole('button', { name: 'Undo' }).click();
    await expect.poll(() => shownBlocks(page)).toEqual(before);
    expect(errors).toEqual([]);
  });

  test('File > Script Format switches the format as one step: the page takes its elements, Undo goes back', async () => {
    const { page, errors } = await openPage(app);
    await openFountain(page, kitchen);
    const chips = () => page.getByTestId('element-bar').locator('.element-chip').allTextContents();
    await expect.poll(chips).toContain('Character');
    const blocksBefore = (await documentNow(page)).blocks;

    await chooseMenu(page, 'File', 'Script Format', 'Novel manuscript');
    await expect.poll(chips).toEqual(['Chapter', 'Paragraph', 'Scene Break', 'Hidden Note', 'Section', 'Synopsis']);
    const after = await documentNow(page);
    expect(after.format).toBe('novel');
    expect(after.blocks).toEqual(blocksBefore);
    // A prose script has no Dialogue view, and the menu checks the new format.
    expect(await page.locator('.sidebar button[data-view="dialogue"]').count()).toBe(0);
    await page.getByTestId('menu-bar').getByRole('menuitem', { name: 'File', exact: true }).click();
    await page.locator('.menu-item', { hasText: 'Script Format' }).hover();
    await expect.poll(() => page.locator('.menu-item[aria-checked="true"]', { hasText: 'Novel manuscript' }).count()).toBe(1);
    await page.keyboard.press('Escape');

    await chooseMenu(page, 'Edit', 'Undo');
    await expect.poll(async () => (await documentNow(page)).format).toBe('feature');
    await expect.poll(chips).toContain('Character');
    expect(errors).toEqual([]);
  });

  test('New, a template and the sample land on the script view from the Pages view', async () => {
    const { page, errors } = await openPage(app, () => localStorage.setItem('quillane.view', 'pages'));
    const starts: [string[], string][] = [
      [['File', 'New', 'Short film'], 'Started a new Short film.'],
      [['File', 'New from Template', 'Feature, three acts'], 'Started from the Feature, three acts template. Undo puts back what you had.'],
      [['File', 'New from Template', 'The Sample Script'], 'Opened the sample script. Undo puts back what you had.'],
    ];
    for (const [path, toast] of starts) {
      await page.locator('.sidebar button[data-view="pages"]').click();
      await page.getByTestId('page-view').waitFor();
      await chooseMenu(page, ...path);
      await expect.poll(() => page.getByTestId('toast-message').textContent()).toBe(toast);
      await page.getByTestId('page-area').waitFor();
      expect(await page.locator('.sidebar button[aria-current="page"]').textContent()).toBe('Script');
      expect(await page.evaluate(() => localStorage.getItem('quillane.view'))).toBe('script');
    }
    expect(errors).toEqual([]);
  });
});
