import { execFileSync } from 'node:child_process';
import { crc32, deflateSync } from 'node:zlib';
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

// A picture of pure noise, which JPEG can't shrink: at 900 pixels it far outgrows a receipt's place.
function noisePng(side: number): Buffer {
  const chunk = (type: string, data: Buffer) => {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(body));
    return Buffer.concat([length, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(side, 0);
  header.writeUInt32BE(side, 4);
  header.writeUInt8(8, 8);
  header.writeUInt8(2, 9);
  const rows = Buffer.alloc((side * 3 + 1) * side);
  let seed = 7;
  for (let i = 0; i < rows.length; i++) {
    seed = (seed * 1103515245 + 12345) >>> 0;
    rows[i] = i % (side * 3 + 1) === 0 ? 0 : seed >>> 24;
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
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

  test('a receipt picture too detailed for its place is drawn smaller until it fits, and is kept when read back', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    await page.waitForSelector('.script-page > p');
    await openBudget(page);
    await page.getByRole('tab', { name: 'POs and receipts' }).click();
    await page.getByRole('button', { name: 'Add', exact: true }).click();
    const chooser = page.waitForEvent('filechooser');
    await page.getByTestId('expenses').getByRole('button', { name: 'Add', exact: true }).click();
    await (await chooser).setFiles({ name: 'receipt.png', mimeType: 'image/png', buffer: noisePng(1200) });
    await page.getByRole('button', { name: 'Open the receipt' }).waitFor();
    const image = await page.evaluate(() => {
      const { budget } = window.__quillaneWorkspace!.core.call('production.get', {});
      const stored = (budget.expenses as { image?: string }[])[0].image ?? '';
      const read = window.__quillaneWorkspace!.core.call('budget.read', { value: budget });
      return { length: stored.length, kept: (read.expenses as { image?: string }[] | undefined)?.[0]?.image === stored };
    });
    expect(image.length).toBeGreaterThan(0);
    expect(image.length).toBeLessThanOrEqual(400_000);
    expect(image.kept).toBe(true);
    expect(errors).toEqual([]);
    await page.close();
  });
});
