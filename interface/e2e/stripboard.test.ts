import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, openWorkspace, type RunningApp } from './support/browser';
import { openFountain } from './support/workspace';

// Four scenes at locations in alphabetical order, so the first pass keeps script order.
const fourScenes = ['ALDER HOUSE', 'BAKERY', 'CHAPEL', 'DOCKS']
  .map((place, i) => `INT. ${place} - DAY\n\nLENA waits.\n\nLENA\nScene ${i + 1}.\n`)
  .join('\n');

/** The stripboard of the four scenes, drafted one scene a day. */
async function openBoard(app: RunningApp, options: { timeZone?: string } = {}): Promise<{ page: Page; errors: string[] }> {
  const { page, errors } = await openWorkspace(app, { fresh: true });
  if (options.timeZone) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setTimezoneOverride', { timezoneId: options.timeZone });
  }
  await page.waitForSelector('.script-page > p');
  await openFountain(page, fourScenes);
  await page.click('button[data-view="stripboard"]');
  await page.getByTestId('stripboard').waitFor();
  await page.evaluate(() => window.__quillaneWorkspace!.run('schedule.firstPass', { name: 'Shooting schedule', limit: 1 }));
  await page.getByTestId('strips').waitFor();
  return { page, errors };
}

/** The board's strips in order, as scene numbers and day ends. */
const boardOrder = (page: Page) =>
  page.$$eval('[data-testid="strips"] > .strip', (strips) =>
    strips.map((strip) => (strip.classList.contains('strip--day_break') ? (strip.getAttribute('aria-label') ?? '') : (strip.querySelector('.strip__number')?.textContent ?? ''))),
  );

const toastText = (page: Page) => page.getByTestId('toast-message').textContent();

describe('the stripboard in Chromium', () => {
  let app: RunningApp;
  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  test('drafts from the script, then a scene dragged onto Day 2 moves there, and Undo puts it back', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    await page.waitForSelector('.script-page > p');
    await openFountain(page, fourScenes);
    await page.click('button[data-view="stripboard"]');
    await page.getByRole('button', { name: 'Draft a schedule from the script' }).click();
    expect(await page.getByTestId('day-count').textContent()).toBe('1 day');

    await page.evaluate(() => window.__quillaneWorkspace!.run('schedule.firstPass', { name: 'Shooting schedule', limit: 1 }));
    await expect.poll(() => page.getByTestId('day-count').textContent()).toBe('4 days');
    const before = await boardOrder(page);
    expect(before).toEqual(['1', 'End of Day 1', '2', 'End of Day 2', '3', 'End of Day 3', '4', 'End of Day 4']);

    await page.locator('.strip[aria-label="Scene 3"]').dragTo(page.locator('.strip[aria-label="End of Day 2"]'), { sourcePosition: { x: 8, y: 6 }, targetPosition: { x: 8, y: 6 } });
    await expect.poll(() => toastText(page)).toBe('Moved scene 3 to Day 2.');
    expect(await boardOrder(page)).toEqual(['1', 'End of Day 1', '2', '3', 'End of Day 2', 'End of Day 3', '4', 'End of Day 4']);

    await page.getByTestId('toast').getByRole('button', { name: 'Undo' }).click();
    await expect.poll(() => boardOrder(page)).toEqual(before);
    expect(errors).toEqual([]);
  });

  test('Alt+Down moves the focused strip and keeps the focus on it', async () => {
    const { page, errors } = await openBoard(app);
    await page.locator('.strip[aria-label="Scene 1"]').focus();
    await page.keyboard.press('Alt+ArrowDown');
    await expect.poll(() => boardOrder(page)).toEqual(['End of Day 1', '1', '2', 'End of Day 2', '3', 'End of Day 3', '4', 'End of Day 4']);
    expect(await toastText(page)).toBe('Moved scene 1 to Day 2.');
    expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe('Scene 1');

    await page.keyboard.press('Alt+ArrowDown');
    await expect.poll(() => boardOrder(page)).toEqual(['End of Day 1', '2', '1', 'End of Day 2', '3', 'End of Day 3', '4', 'End of Day 4']);
    expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe('Scene 1');
    expect(errors).toEqual([]);
  });

  test('a date on Day 1 shows in its tile as that calendar day, eight hours west of Greenwich', async () => {
    const { page, errors } = await openBoard(app, { timeZone: 'America/Los_Angeles' });
    expect(await page.evaluate(() => new Date(2026, 0, 5).getTimezoneOffset())).toBe(480);
    await page.getByLabel('Date of Day 1').fill('2026-01-05');
    await page.getByLabel('Date of Day 1').press('Enter');
    const tile = page.getByTestId('day-tiles').locator('button[data-day]').first();
    await expect.poll(() => tile.getAttribute('title')).toMatch(/^Day 1, Mon, Jan 5: \S+ pages$/);
    expect(await page.getByLabel('Date of Day 1').inputValue()).toBe('2026-01-05');

    await page.getByLabel('Date of Day 1').fill('');
    await page.getByLabel('Date of Day 1').blur();
    await expect.poll(() => tile.getAttribute('title')).toMatch(/^Day 1: \S+ pages$/);
    expect(errors).toEqual([]);
  });

  test('after a sign-off, a move shows the schedule changed since', async () => {
    const { page, errors } = await openBoard(app);
    const signOff = page.getByTestId('sign-off');
    await signOff.getByRole('button', { name: 'Sign off' }).click();
    await expect.poll(() => signOff.textContent()).toMatch(/^Approved by \S.*\d$/);
    expect(await signOff.getByRole('button').count()).toBe(0);

    await page.locator('.strip[aria-label="Scene 4"]').focus();
    await page.keyboard.press('Alt+ArrowUp');
    await expect.poll(() => signOff.textContent()).toMatch(/ · changed since(Sign off)?$/);
    expect(await signOff.getByRole('button', { name: 'Sign off' }).count()).toBe(1);
    expect(errors).toEqual([]);
  });

  test('with tracking on, a move lists its alert, and "Done, they know" clears the list', async () => {
    const { page, errors } = await openBoard(app);
    const panel = page.getByTestId('change-panel');
    await panel.getByRole('button', { name: 'Track schedule changes from here' }).click();
    await expect.poll(() => panel.textContent()).toBe('Tracking schedule changes: nothing to tell people about yet.');

    await page.locator('.strip[aria-label="Scene 2"]').focus();
    await page.keyboard.press('Alt+ArrowUp');
    await expect.poll(() => panel.locator('h3').textContent()).toBe('1 change to tell people about');
    expect(await panel.locator('li').allTextContents()).toEqual(['Scene 2 (INT. BAKERY - DAY) moved from Day 2 to Day 1.']);

    await panel.getByRole('button', { name: 'Done, they know' }).click();
    await expect.poll(() => panel.textContent()).toBe('Tracking schedule changes: nothing to tell people about yet.');
    expect(errors).toEqual([]);
  });
});
