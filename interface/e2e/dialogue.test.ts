import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { newPage, openApp, type RunningApp } from './support/browser';
import { openEmptyScript, shownBlocks } from './support/scriptPage';

describe('the Characters and Dialogue view', () => {
  let app: RunningApp;
  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  test('lists what was typed on the page, edits a line in place, and shows the cue in the script', async () => {
    const { page, errors } = await newPage(app);
    await openEmptyScript(page, app.url);
    await page.keyboard.press('Control+1');
    await page.keyboard.type('INT. KITCHEN - NIGHT');
    await page.keyboard.press('Enter');
    await page.keyboard.type('LENA: Over here.');
    await page.keyboard.press('Enter');
    await page.keyboard.type('MARCUS: Coming, coming.');
    await page.keyboard.press('Enter');
    await page.keyboard.type('LENA: Now!');
    await page.keyboard.press('Enter');

    await page.click('button[data-view="dialogue"]');
    const view = page.getByTestId('dialogue-view');
    await view.waitFor();
    expect(await view.getByRole('heading', { level: 2 }).allTextContents()).toEqual(['Characters', 'LENA: 2 speeches']);
    expect(await view.locator('.dialogue-view__summary').allTextContents()).toEqual(['2 lines · 3 words · 1 sc', '1 lines · 2 words · 1 sc']);
    expect(await view.locator('.dialogue-view__scene').allTextContents()).toEqual(['INT. KITCHEN - NIGHT']);

    const second = view.getByLabel('Dialogue').nth(1);
    await second.click();
    await page.keyboard.press('End');
    await page.keyboard.type(' Now!');
    expect(await second.inputValue()).toBe('Now! Now!');

    await view.getByTitle('Show in script').nth(1).click();
    await page.waitForSelector('.script-page');
    const blocks = await shownBlocks(page);
    expect(blocks.filter((block) => block.type === 'dialogue').map((block) => block.text)).toEqual([
      'Over here.',
      'Coming, coming.',
      'Now! Now!',
    ]);
    await expect.poll(() => page.locator('.script-page .block-active').getAttribute('data-type')).toBe('character');
    expect(await page.locator('.script-page .block-active').textContent()).toBe('LENA');
    expect(errors).toEqual([]);
  });
});
