import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { newPage, openApp, type RunningApp } from './support/browser';
import { openEmptyScript, selectedText, shownBlocks } from './support/scriptPage';

/** A co-writer's document: the current one with block `index` now reading `text`. */
async function cowriterChanges(page: Page, author: string, index: number, text: string): Promise<boolean> {
  return page.evaluate(
    ({ author, index, text }) => {
      const { document } = window.__quillaneWorkspace!.core.call('document.get', {});
      document.blocks[index] = { ...document.blocks[index], text };
      return window.__quillaneCowriterDocument!(document, author);
    },
    { author, index, text },
  );
}

const unseenTexts = (page: Page) => page.$$eval('.script-page .unseen-change', (spans) => spans.map((span) => span.textContent));
const barText = (page: Page) => page.getByTestId('unseen-text').textContent();

describe('co-writers\' unseen changes in Chromium', () => {
  let app: RunningApp;

  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  test('a co-writer\'s insertion shows as unseen, typing inside clears just that part, and the marks outlive a reload', async () => {
    const { page, errors } = await newPage(app);
    await openEmptyScript(page, app.url);
    await page.keyboard.type('Lena waits.');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Rain falls.');

    expect(await cowriterChanges(page, 'Marcus', 0, 'Lena waits by the door.')).toBe(true);
    expect(await unseenTexts(page)).toEqual([' by the door']);
    expect(await barText(page)).toBe('Marcus changed 1 place');
    // The writer's caret stayed where it was.
    await page.keyboard.type('!');
    expect((await shownBlocks(page))[1].text).toBe('Rain falls.!');

    // Typing inside the change, after "by ".
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('End');
    for (let i = 0; i < 9; i++) await page.keyboard.press('ArrowLeft');
    await page.keyboard.type('X');
    expect((await shownBlocks(page))[0].text).toBe('Lena waits by Xthe door.');
    expect(await unseenTexts(page)).toEqual([' by ', 'the door']);
    expect(await barText(page)).toBe('Marcus changed 1 place');

    expect(await cowriterChanges(page, 'Ana', 1, 'Rain.!')).toBe(true);
    expect(await page.locator('.script-page .unseen-deletion').count()).toBe(1);
    expect(await barText(page)).toBe('2 co-writers changed 2 places');
    await page.screenshot({ path: 'test-results/unseen-bar.png' });
    // A document the core refuses is dropped without a word.
    expect(await page.evaluate(() => window.__quillaneCowriterDocument!({ id: 'doc_x', blocks: 'none' } as never, 'Eve'))).toBe(false);
    expect(await barText(page)).toBe('2 co-writers changed 2 places');
    expect(await page.getByTestId('notice-text').count()).toBe(0);

    await page.reload();
    await expect.poll(() => unseenTexts(page)).toEqual([' by ', 'the door']);
    expect(await page.locator('.script-page .unseen-deletion').count()).toBe(1);
    expect(await barText(page)).toBe('2 co-writers changed 2 places');

    // The caret before the script's first letter, by a click there.
    const first = await page.evaluate(() => {
      const range = document.createRange();
      range.setStart(document.querySelector('.script-page > p')!.firstChild!, 0);
      range.setEnd(document.querySelector('.script-page > p')!.firstChild!, 1);
      const box = range.getBoundingClientRect();
      return { x: box.left + 1, y: box.top + box.height / 2 };
    });
    await page.mouse.click(first.x, first.y);
    await page.getByRole('button', { name: 'Next', exact: true }).click();
    expect(await selectedText(page)).toBe(' by Xthe door');
    await page.getByRole('button', { name: 'Seen', exact: true }).click();
    expect(await unseenTexts(page)).toEqual([]);
    expect(await barText(page)).toBe('Ana changed 1 place');

    await page.getByRole('button', { name: 'All seen', exact: true }).click();
    expect(await page.getByTestId('unseen-bar').count()).toBe(0);
    await page.reload();
    await page.waitForSelector('.script-page > p');
    expect(await page.locator('.script-page .unseen-deletion').count()).toBe(0);
    expect(await page.getByTestId('unseen-bar').count()).toBe(0);
    expect(errors).toEqual([]);
    await page.close();
  });

  test('a change that comes while another view is shown is marked when the script comes back, and the same document twice is no change', async () => {
    const { page, errors } = await newPage(app);
    await openEmptyScript(page, app.url);
    await page.keyboard.type('Lena waits.');
    await page.click('button[data-view="dialogue"]');
    await page.getByTestId('dialogue-view').waitFor();

    expect(await cowriterChanges(page, 'Marcus', 0, 'Lena waits by the door.')).toBe(true);
    const steps = () => page.evaluate(() => window.__quillaneWorkspace!.core.call('workspace.history', {}).undoSteps);
    const before = await steps();
    expect(await cowriterChanges(page, 'Marcus', 0, 'Lena waits by the door.')).toBe(true);
    expect(await steps()).toBe(before);

    await page.click('button[data-view="script"]');
    await expect.poll(() => unseenTexts(page)).toEqual([' by the door']);
    expect(await barText(page)).toBe('Marcus changed 1 place');
    expect(errors).toEqual([]);
    await page.close();
  });
});
