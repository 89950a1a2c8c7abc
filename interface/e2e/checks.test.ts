import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, openWorkspace, type RunningApp } from './support/browser';
import { shownBlocks } from './support/scriptPage';
import { chooseMenu, openFountain } from './support/workspace';

// A heading without its prefix (an error), a parenthetical with a warning and a review-only
// suggestion, and two speakers never introduced in the action (suggestions without fixes).
const faulty = `int kitchen - day

LENA
(Not looking up.)
Where is the kettle?

MARCUS
On the stove.
`;

async function openPage(app: RunningApp): Promise<{ page: Page; errors: string[] }> {
  const { page, errors } = await openWorkspace(app, { fresh: true });
  await page.waitForSelector('.script-page > p');
  await openFountain(page, faulty);
  await page.waitForFunction(() => document.querySelector('.script-page > p')?.textContent === 'int kitchen - day');
  return { page, errors };
}

const markers = (page: Page) =>
  page.$$eval('.script-page .checker-marker', (found) =>
    found.map((marker) => ({
      severity: [...marker.classList].find((name) => name.startsWith('checker-') && name !== 'checker-marker'),
      title: (marker as HTMLElement).title,
    })),
  );

const checksButton = (page: Page) => page.getByTestId('status-bar').getByRole('button', { name: /^Checks/ });

describe('the format checker in Chromium', () => {
  let app: RunningApp;

  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  test('markers are quiet while writing until the panel opens; each shows its worst severity with every message', async () => {
    const { page, errors } = await openPage(app);
    await page.waitForFunction(() => /Checks · 5/.test(document.querySelector('[data-testid="status-bar"]')?.textContent ?? ''));
    expect(await markers(page)).toEqual([]);

    await checksButton(page).click();
    const panel = page.getByTestId('check-panel');
    await panel.waitFor();
    await page.waitForSelector('.script-page .checker-marker');
    const shown = await markers(page);
    expect(shown.map((marker) => marker.severity)).toEqual(['checker-error', 'checker-suggestion', 'checker-warning', 'checker-suggestion']);
    expect(shown[2].title).toBe('Write it as (Not looking up).\nParentheticals usually start lowercase: (not looking up).');
    expect(await panel.getByRole('tab').allTextContents()).toEqual(['All 5', 'Errors 1', 'Warnings 1', 'Suggestions 3']);
    await panel.getByRole('tab', { name: 'Warnings 1' }).click();
    await expect.poll(() => panel.getByTestId('check-issue').allTextContents()).toEqual(['Write it as (Not looking up).(Not looking up.)Change to (Not looking up)']);

    // Closed again, the markers hide; with quiet checks off they stay.
    await checksButton(page).click();
    await panel.waitFor({ state: 'detached' });
    await page.waitForFunction(() => document.querySelectorAll('.script-page .checker-marker').length === 0);
    await chooseMenu(page, 'View', 'Quiet Checks While Writing');
    await page.waitForFunction(() => document.querySelectorAll('.script-page .checker-marker').length === 4);
    expect(errors).toEqual([]);
  });

  test('a fix from the panel is one undo step, and clicking an issue puts the caret in its block', async () => {
    const { page, errors } = await openPage(app);
    await chooseMenu(page, 'Script', 'Show Format Checks');
    const panel = page.getByTestId('check-panel');
    await panel.getByRole('button', { name: 'Change to "INT. KITCHEN - DAY"' }).click();
    await page.waitForFunction(() => document.querySelector('.script-page > p')?.textContent === 'INT. kitchen - day');
    await checksButton(page).filter({ hasText: 'Checks · 4' }).waitFor();

    await panel.getByText('Write it as (Not looking up).').click();
    await expect
      .poll(() => page.evaluate(() => window.getSelection()?.anchorNode?.parentElement?.closest('p')?.textContent))
      .toBe('(Not looking up.)');

    await page.keyboard.press('Control+z');
    await page.waitForFunction(() => document.querySelector('.script-page > p')?.textContent === 'int kitchen - day');
    expect((await shownBlocks(page))[2]).toEqual({ type: 'parenthetical', text: '(Not looking up.)' });
    expect(errors).toEqual([]);
  });

  test("away from the page's text, Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y are still the script's undo and redo; a field keeps its own", async () => {
    const { page, errors } = await openPage(app);
    const firstBlock = () => page.evaluate(() => window.__quillaneWorkspace!.core.call('document.get', {}).document.blocks[0].text);
    await chooseMenu(page, 'Script', 'Show Format Checks');
    await page.getByTestId('check-panel').getByRole('button', { name: 'Change to "INT. KITCHEN - DAY"' }).click();
    await expect.poll(firstBlock).toBe('INT. kitchen - day');

    // The focus stays in the panel.
    const steps: [string, string][] = [
      ['Control+z', 'int kitchen - day'],
      ['Control+Shift+z', 'INT. kitchen - day'],
      ['Control+z', 'int kitchen - day'],
      ['Control+y', 'INT. kitchen - day'],
    ];
    for (const [keys, text] of steps) {
      await page.keyboard.press(keys);
      await expect.poll(firstBlock, { message: keys }).toBe(text);
    }
    await page.waitForFunction(() => document.querySelector('.script-page > p')?.textContent === 'INT. kitchen - day');

    await page.getByTestId('sidebar').getByRole('button', { name: 'Pages', exact: true }).click();
    await page.locator('.shell[data-view="pages"]').waitFor();
    for (const [keys, text] of steps) {
      await page.keyboard.press(keys);
      await expect.poll(firstBlock, { message: keys }).toBe(text);
    }

    // The title field undoes its own typing and leaves the script alone.
    const title = page.getByTestId('project-title');
    await title.click();
    await page.keyboard.type('Kettle');
    await expect.poll(() => title.inputValue()).toBe('Kettle');
    await page.keyboard.press('Control+z');
    await expect.poll(() => title.inputValue()).toBe('');
    expect(await firstBlock()).toBe('INT. kitchen - day');
    expect(errors).toEqual([]);
  });

  test('Fix all fixes what it may as one change, says how many, and its Undo puts them back', async () => {
    const { page, errors } = await openPage(app);
    await chooseMenu(page, 'Script', 'Fix 2 Formatting Problems');
    expect(await page.getByTestId('toast-message').textContent()).toBe('Fixed 2 formatting problems.');
    await page.waitForFunction(() => document.querySelector('.script-page > p')?.textContent === 'INT. kitchen - day');
    // The review-only lowercase fix is left for the writer.
    expect((await shownBlocks(page))[2].text).toBe('(Not looking up)');

    await page.getByTestId('toast').getByRole('button', { name: 'Undo' }).click();
    await page.waitForFunction(() => document.querySelector('.script-page > p')?.textContent === 'int kitchen - day');
    expect((await shownBlocks(page))[2].text).toBe('(Not looking up.)');
    await checksButton(page).filter({ hasText: 'Checks · 5' }).waitFor();
    expect(errors).toEqual([]);
  });

  test('in a commercial the rows carry the markers, and an issue puts the caret in its row', async () => {
    const { page, errors } = await openPage(app);
    await page.evaluate(() => {
      const store = window.__quillaneWorkspace!;
      store.run('document.new', { format: 'commercial' });
      const row = store.core.call('document.get', {}).document.blocks.find((block) => block.type === 'av_row')!;
      // Audio with no picture: a warning on the row.
      store.run('document.applyEdits', { edits: [{ kind: 'update', blockId: row.id, changes: { text: '', audio: 'ANNCR (V.O.): Fresh bread.' } }] });
    });
    await page.getByTestId('av-editor').waitFor();
    await checksButton(page).click();
    const marker = page.locator('.av-row .checker-marker').first();
    await marker.waitFor();
    expect(await marker.getAttribute('title')).toContain('This audio has no picture. Describe what we see in the VIDEO column.');

    await page.getByTestId('check-panel').getByText('This audio has no picture.', { exact: false }).click();
    await expect.poll(() => page.evaluate(() => (document.activeElement as HTMLElement | null)?.getAttribute('aria-label'))).toBe('Video');
    expect(errors).toEqual([]);
  });
});
