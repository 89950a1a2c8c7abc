import { execFileSync } from 'node:child_process';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, openWorkspace, type RunningApp } from './support/browser';
import { openFountain } from './support/workspace';

const script = `Title: Bayou

INT. WAREHOUSE - DAY #12#

MAYA
Doors open at seven.

EXT. PIER - NIGHT #13#

JO
Then we're early.
`;

/** The script on a first-pass board, opened on the given place. */
async function onBoard(app: RunningApp, place: 'shots' | 'onset'): Promise<{ page: Page; errors: string[] }> {
  const { page, errors } = await openWorkspace(app, { fresh: true });
  await page.waitForSelector('.script-page > p');
  await openFountain(page, script);
  await page.evaluate(() => window.__quillaneWorkspace!.run('schedule.firstPass', { name: 'Shooting schedule' }));
  await page.click(`button[data-view="${place}"]`);
  return { page, errors };
}

describe('shot list and on set in Chromium', () => {
  let app: RunningApp;
  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  test('without a board the on-set place points to the stripboard', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    await page.waitForSelector('.script-page > p');
    await openFountain(page, script);
    await page.click('button[data-view="onset"]');
    expect(await page.getByTestId('on-set').textContent()).toContain('The take log and daily reports go day by day. Make a stripboard with shoot days first.');
    await page.getByRole('button', { name: 'Go to the stripboard' }).click();
    await page.getByTestId('stripboard').waitFor();
    expect(errors).toEqual([]);
  });

  test('shots are numbered by the scene; three takes of 12A by Enter, Enter and Ctrl+Enter; the report PDF counts them', async () => {
    const { page, errors } = await onBoard(app, 'shots');
    await page.getByRole('button', { name: 'Add a shot' }).click();
    await page.getByRole('button', { name: 'Add a shot' }).click();
    const numbers = page.getByTestId('shot-row').getByLabel('Shot');
    await expect.poll(() => numbers.evaluateAll((inputs) => inputs.map((input) => (input as HTMLInputElement).value))).toEqual(['12A', '12B']);
    await page.getByTestId('shot-row').nth(0).getByLabel('What we see').fill('Maya at the doors');
    await page.getByTestId('shot-row').nth(0).getByLabel('What we see').press('Enter');
    await page.getByTestId('shot-row').nth(1).getByRole('button', { name: 'Remove' }).click();
    await expect.poll(() => page.getByTestId('shot-row').count()).toBe(1);

    await page.click('button[data-view="onset"]');
    const logger = page.getByRole('group', { name: 'Log a take' });
    await logger.getByLabel('Shot').selectOption({ label: '12A · WS Maya at the doors' });
    expect(await logger.getByLabel('Slate').inputValue()).toBe('12A');
    const note = logger.getByLabel('Note');
    await note.press('Enter');
    await note.fill('Boom in frame');
    await note.press('Enter');
    await note.press('Control+Enter');
    const rows = page.getByTestId('take-row');
    await expect.poll(() => rows.count()).toBe(3);
    expect(await rows.evaluateAll((all) => all.map((row) => [row.querySelector('td')?.textContent, row.getAttribute('data-circled')]))).toEqual([
      ['3', 'true'],
      ['2', 'false'],
      ['1', 'false'],
    ]);
    expect(await page.getByRole('region', { name: 'Slate 12A' }).getByRole('heading').textContent()).toBe('12A · WS Maya at the doors');
    expect(await note.inputValue()).toBe('');
    expect(await logger.getByRole('button', { name: 'Log take 4' }).isEnabled()).toBe(true);

    // Remove, then Undo from the toast: the take is back.
    await rows.nth(1).getByRole('button', { name: 'Remove' }).click();
    await expect.poll(() => page.getByTestId('toast-message').textContent()).toBe('Take 12A-2 removed.');
    await page.getByTestId('toast').getByRole('button', { name: 'Undo' }).click();
    await expect.poll(() => rows.evaluateAll((all) => all.map((row) => row.querySelector('td')?.textContent))).toEqual(['3', '2', '1']);

    await page.getByRole('tab', { name: 'Daily report' }).click();
    await page.getByRole('radiogroup', { name: '12. WAREHOUSE' }).getByLabel('Done').check();
    await expect.poll(() => page.getByTestId('report-totals').textContent()).toContain('1 circled');

    const download = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Report PDF' }).click();
    const file = await download;
    expect(file.suggestedFilename()).toBe('Bayou - Production report - Day 1.pdf');
    const text = execFileSync('pdftotext', ['-layout', await file.path(), '-'], { encoding: 'utf8' });
    expect(text).toMatch(/Takes \(circled\)\s+3 \(1\)/);
    expect(text).toContain('Boom in frame');

    const csv = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Take log CSV' }).click();
    expect((await csv).suggestedFilename()).toBe('Bayou - Take log.csv');
    expect(errors).toEqual([]);
  });
});
