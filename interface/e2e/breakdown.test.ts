import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, openWorkspace, type RunningApp } from './support/browser';
import { notices, recordNotices } from './support/scriptPage';
import { openFountain } from './support/workspace';

const pawnShop = `INT. PAWN SHOP - DAY

Maya lifts a revolver from the glass case.

EXT. ALLEY - NIGHT

Rain on the trash cans.

INT. CAR - NIGHT

The Revolver sits on the passenger seat.
`;

/** Selects a word in the first paragraph of the page that holds `line`, as a drag of the mouse would. */
async function selectWord(page: Page, line: string, word: string): Promise<void> {
  await page.locator('.script-page > p', { hasText: line }).click();
  await page.evaluate(
    ({ line, word }) => {
      const paragraph = [...document.querySelectorAll('.script-page > p')].find((p) => p.textContent?.includes(line))!;
      const walker = document.createTreeWalker(paragraph, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
        const at = node.data.indexOf(word);
        if (at < 0) continue;
        const range = document.createRange();
        range.setStart(node, at);
        range.setEnd(node, at + word.length);
        getSelection()!.removeAllRanges();
        getSelection()!.addRange(range);
        return;
      }
    },
    { line, word },
  );
  await expect.poll(() => page.evaluate(() => getSelection()?.toString())).toBe(word);
}

async function tags(page: Page): Promise<{ name: string; sceneId: string; category: string; blockId?: string }[]> {
  return page.evaluate(() => window.__quillaneWorkspace!.core.call('production.get', {}).production.tags);
}

async function marks(page: Page): Promise<{ text: string; title: string | null; style: string | null }[]> {
  return page.locator('.script-page .breakdown-tag').evaluateAll((spans) =>
    spans.map((span) => ({ text: span.textContent ?? '', title: span.getAttribute('title'), style: span.getAttribute('style') })),
  );
}

describe('the breakdown in Chromium', () => {
  let app: RunningApp;
  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  test('Tag… › Props in all scenes tags and marks every mention; a word edited away is a lost tag; a rename keeps the tags', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    await openFountain(page, pawnShop);
    const bar = page.getByTestId('element-bar');

    await bar.getByLabel('All scenes').check();
    await selectWord(page, 'lifts a revolver', 'revolver');
    await bar.getByLabel('Tag every mention…').selectOption({ label: 'Props' });

    await expect.poll(async () => (await marks(page)).length).toBe(2);
    expect(await marks(page)).toEqual([
      { text: 'revolver', title: 'Props', style: '--tag-colour: #8E24AA;' },
      { text: 'Revolver', title: 'Props', style: '--tag-colour: #8E24AA;' },
    ]);
    const scenes: { id: string }[] = await page.evaluate(() => window.__quillaneWorkspace!.core.call('production.scenes', {}));
    expect((await tags(page)).map((tag) => [tag.sceneId, tag.category, tag.name])).toEqual([
      [scenes[0].id, 'props', 'revolver'],
      [scenes[2].id, 'props', 'revolver'],
    ]);

    // The catalogue has it in scenes 1 and 3.
    await page.click('button[data-view="breakdown"]');
    const breakdown = page.getByTestId('breakdown');
    await breakdown.getByRole('button', { name: 'Elements' }).click();
    const row = breakdown.locator('.breakdown-elements__table tbody tr');
    await expect.poll(() => row.count()).toBe(1);
    expect(await row.locator('td').nth(1).textContent()).toBe('revolver');
    expect(await row.locator('td').nth(2).textContent()).toBe('1, 3');

    // The word edited away in the car: its tag is lost and unmarked, the other stays.
    await page.click('button[data-view="script"]');
    await selectWord(page, 'sits on the passenger seat', 'Revolver');
    await page.keyboard.type('Pistol');
    await expect.poll(async () => (await marks(page)).map((mark) => mark.text)).toEqual(['revolver']);
    await page.click('button[data-view="breakdown"]');
    await breakdown.getByRole('button', { name: /^Reports/ }).click();
    const lost = breakdown.getByTestId('lost-tags').locator('li');
    expect(await lost.count()).toBe(1);
    expect(await lost.first().textContent()).toContain('revolver · Props · 3. INT. CAR - NIGHT');

    // Renamed in the catalogue, both tags follow the new name and stay in their scenes.
    await breakdown.getByRole('button', { name: 'Elements' }).click();
    await row.getByRole('button', { name: 'revolver' }).click();
    const name = page.getByRole('complementary', { name: 'revolver details' }).getByLabel('Name', { exact: true });
    await name.fill('Colt revolver');
    await name.press('Enter');
    await expect.poll(async () => (await tags(page)).map((tag) => [tag.sceneId, tag.name])).toEqual([
      [scenes[0].id, 'Colt revolver'],
      [scenes[2].id, 'Colt revolver'],
    ]);
    expect(await row.locator('td').nth(2).textContent()).toBe('1, 3');
    expect(errors).toEqual([]);
  });

  test('a sheet takes tags by name, flags and status, and undo takes them back', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    await openFountain(page, 'EXT. ROOF - NIGHT\n\nMaya slowly raises a VINTAGE REVOLVER while two cops wait by the POLICE CAR.\n');
    await page.click('button[data-view="breakdown"]');
    const sheet = page.getByRole('article', { name: 'Breakdown sheet' });
    await sheet.waitFor();
    expect(await sheet.locator('.flag-chip.is-suggested').allTextContents()).toEqual([
      '+ Night exterior? no',
      '+ Heights? no',
      '+ Weapons? no',
    ]);
    expect(await sheet.locator('.scene-sheet__suggested .tag-chip').allTextContents()).toEqual(['Vintage revolver', 'Police car']);

    await sheet.getByRole('button', { name: '+ Heights?' }).click();
    await expect.poll(() => sheet.locator('.flag-chip.is-on').allTextContents()).toEqual(['Heights']);
    await sheet.getByRole('button', { name: 'Add all 2' }).click();
    await expect.poll(() => sheet.locator('.scene-tags__name').allTextContents()).toEqual(['Police car', 'Vintage revolver']);
    // A weapon tagged brings its flag, which follows the tag and can't be turned off here.
    expect(await sheet.locator('.flag-chip.is-on').allTextContents()).toEqual(['Weapons', 'Heights']);

    await sheet.getByLabel('Name', { exact: true }).fill('Rain machine');
    await sheet.getByLabel('Category', { exact: true }).selectOption({ label: 'Special effects' });
    await sheet.getByRole('button', { name: 'Add', exact: true }).click();
    await expect.poll(() => sheet.locator('.scene-tags__group h4').allTextContents()).toEqual(['Vehicles', 'Special effects', 'Weapons']);
    await sheet.getByRole('button', { name: 'Done', exact: true }).click();
    await expect.poll(() => page.getByTestId('breakdown').locator('.breakdown__progress').textContent()).toBe('1 of 1 scenes done');

    await page.keyboard.press('Control+z');
    await expect.poll(() => page.getByTestId('breakdown').locator('.breakdown__progress').textContent()).toBe('0 of 1 scenes done');
    await page.keyboard.press('Control+z');
    await expect.poll(() => sheet.locator('.scene-tags__name').allTextContents()).toEqual(['Police car', 'Vintage revolver']);
    expect(errors).toEqual([]);
  });

  test("an element's pictures are read for their size first: a small one is added, one of 900 megapixels refused", async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    await recordNotices(page);
    await openFountain(page, 'INT. HALL - DAY\n\nA lamp.\n');
    await page.evaluate(() => {
      const store = window.__quillaneWorkspace!;
      const [scene] = store.core.call('production.scenes', {});
      store.run('breakdown.tagByName', { sceneId: scene.id, category: 'props', name: 'Lamp' });
    });
    await page.click('button[data-view="breakdown"]');
    await page.getByTestId('breakdown').getByRole('button', { name: 'Elements' }).click();
    await page.locator('.breakdown-elements__table').getByRole('button', { name: 'Lamp' }).click();
    const pictures = page.getByRole('complementary', { name: 'Lamp details' }).locator('.element-detail__pictures img');

    const png = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==', 'base64');
    await page.getByTestId('element-pictures').setInputFiles({ name: 'lamp.png', mimeType: 'image/png', buffer: png });
    await expect.poll(() => pictures.count()).toBe(1);
    expect(await pictures.first().getAttribute('src')).toMatch(/^data:image\/jpeg;base64,/);

    // The same few bytes, declaring 30,000 × 30,000 pixels.
    const bomb = Buffer.from(png);
    bomb.writeUInt32BE(30_000, 16);
    bomb.writeUInt32BE(30_000, 20);
    await page.getByTestId('element-pictures').setInputFiles({ name: 'bomb.png', mimeType: 'image/png', buffer: bomb });
    await expect.poll(() => notices(page)).toEqual(['That picture is too large: it has more than 50 megapixels.']);
    expect(await pictures.count()).toBe(1);
    expect(errors).toEqual([]);
  });
});
