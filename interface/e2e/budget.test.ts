import { execFileSync } from 'node:child_process';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, openWorkspace, type RunningApp } from './support/browser';
import { chooseMenu, openFountain } from './support/workspace';

const twoScenes = 'INT. KITCHEN - DAY\n\nMAYA waits.\n\nMAYA\nNow.\n\nEXT. ROOF - NIGHT\n\nA prop GUN lies there.\n\nMAYA\nLater.\n';

const toastText = (page: Page) => page.getByTestId('toast-message').textContent();
const storedBudget = (page: Page) => page.evaluate(() => window.__quillaneWorkspace!.core.call('production.get', {}).budget);

async function openBudget(page: Page): Promise<void> {
  await page.click('button[data-view="budget"]');
  await page.getByTestId('budget').waitFor();
}

describe('the budget in Chromium', () => {
  let app: RunningApp;
  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  test('the welcome project opens on the stripboard with its toast, and is offered only to a project without production work', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    await page.waitForSelector('.script-page > p');
    await chooseMenu(page, 'File', 'New from Template', 'The Welcome Project');
    await expect.poll(() => toastText(page)).toBe('Opened the welcome project: a short script with its schedule, call sheet and budget ready to explore.');
    expect(await page.locator('.shell').getAttribute('data-view')).toBe('stripboard');
    await page.getByTestId('strips').waitFor();
    const days = await page.evaluate(() => {
      const { production } = window.__quillaneWorkspace!.core.call('production.get', {});
      return (production.schedules as { days: { date?: string }[] }[])[0].days.map((day) => day.date);
    });
    // The first shoot day is a Monday after today.
    const first = new Date(`${days[0]}T12:00:00`);
    expect(first.getDay()).toBe(1);
    expect(first.getTime()).toBeGreaterThan(Date.now());

    await page.getByTestId('menu-bar').getByRole('menuitem', { name: 'File', exact: true }).click();
    await page.locator('li.menu-item--sub', { hasText: /^New from Template/ }).first().hover();
    const welcome = page.locator('li.menu-item:not(.menu-item--sub)', { hasText: /^The Welcome Project$/ });
    expect(await welcome.getAttribute('aria-disabled')).toBe('true');
    expect(await welcome.getAttribute('title')).toBe('For a project with no production work yet');
    await page.keyboard.press('Escape');

    await openBudget(page);
    expect(await page.getByTestId('top-sheet').count()).toBe(1);
    expect(errors).toEqual([]);
    await page.close();
  });

  test('"Draft a budget from the script" fills the estimate; a rate is read as money and an unreadable one stores nothing', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    await page.waitForSelector('.script-page > p');
    await openFountain(page, twoScenes);
    await page.evaluate(() => window.__quillaneWorkspace!.run('schedule.firstPass', { name: 'Shooting schedule', limit: 1 }));
    await openBudget(page);
    expect(await page.getByTestId('budget-empty').textContent()).toContain('Only you and the producers you invite can see the budget.');
    await page.getByRole('button', { name: 'Draft a budget from the script' }).click();
    await page.getByTestId('accounts').waitFor();
    const accounts = await page.$$eval('.budget__account-row', (rows) => rows.map((row) => row.getAttribute('data-account')));
    expect(accounts).toEqual(['1500', '2000', '2900', '3000', '3200', '3400', '3700']);
    expect(await page.getByTestId('grand-total').textContent()).toBe('Total$0.00Nothing spent yet');

    await page.locator('.budget__account-row[data-account="1500"] button').click();
    const rate = page.getByTestId('lines-1500').getByLabel('Rate').first();
    await rate.fill('$1,250.5');
    await rate.press('Tab');
    await expect.poll(() => rate.inputValue()).toBe('$1,250.50');
    // MAYA works both days.
    expect(await page.getByTestId('lines-1500').getByTestId('line-total').first().textContent()).toBe('$2,501.00');
    expect((await storedBudget(page)).lines[0].rate).toBe(125050);

    await rate.fill('12.345');
    await rate.press('Tab');
    await expect.poll(() => rate.getAttribute('aria-invalid')).toBe('true');
    expect(await rate.inputValue()).toBe('12.345');
    expect((await storedBudget(page)).lines[0].rate).toBe(125050);

    // The contingency follows its percentage; the grand total with it.
    const percent = page.getByLabel('Contingency percentage');
    await percent.fill('20');
    await percent.press('Tab');
    await expect.poll(() => page.getByTestId('contingency').textContent()).toBe('Contingency %$500.20');
    expect(await page.getByTestId('grand-total').textContent()).toContain('$3,001.20');
    expect(errors).toEqual([]);
    await page.close();
  });

  test('a deal memo is a PDF with "DEAL MEMO" and the shoot dates', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    await page.waitForSelector('.script-page > p');
    await chooseMenu(page, 'File', 'New from Template', 'The Welcome Project');
    await page.getByTestId('strips').waitFor();
    await openBudget(page);
    await page.getByRole('tab', { name: 'Deals' }).click();
    await page.getByLabel('Add a deal for…').selectOption({ label: 'Director (Director)' });
    await page.getByRole('button', { name: 'Add', exact: true }).click();
    const rate = page.getByTestId('deals').getByLabel('Rate');
    await rate.fill('1250');
    await rate.press('Tab');
    await expect.poll(() => rate.inputValue()).toBe('$1,250.00');
    expect(await page.getByRole('button', { name: 'Add 1 to the budget lines' }).count()).toBe(1);

    const download = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Deal memo' }).click();
    const file = await download;
    expect(file.suggestedFilename()).toMatch(/ - Deal memo - Director\.pdf$/);
    const path = await file.path();
    execFileSync('qpdf', ['--check', path]);
    const text = execFileSync('pdftotext', [path, '-'], { encoding: 'utf8' });
    expect(text).toContain('DEAL MEMO');
    const dates = await page.evaluate(() => {
      const { production } = window.__quillaneWorkspace!.core.call('production.get', {});
      return (production.schedules as { days: { date?: string }[] }[])[0].days.map((day) => day.date!);
    });
    for (const date of dates) expect(text).toContain(date);
    expect(text).toContain('$1,250.00 a day');
    expect(errors).toEqual([]);
    await page.close();
  });
});
