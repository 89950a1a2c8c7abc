import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Download, Page } from 'playwright-core';
import { openApp, openWorkspace, type RunningApp } from './support/browser';
import { chooseMenu } from './support/workspace';

async function openWelcome(page: Page): Promise<void> {
  await page.waitForSelector('.script-page > p');
  await chooseMenu(page, 'File', 'New from Template', 'The Welcome Project');
  await page.getByTestId('strips').waitFor();
}

async function saved(page: Page, click: () => Promise<void>): Promise<{ name: string; path: string }> {
  const download: Promise<Download> = page.waitForEvent('download');
  await click();
  const file = await download;
  return { name: file.suggestedFilename(), path: await file.path() };
}

const pdfText = (path: string) => execFileSync('pdftotext', [path, '-'], { encoding: 'utf8' });

describe('the breakdown reports, releases and permits, and gear in Chromium', () => {
  let app: RunningApp;
  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  test('every export of the welcome project downloads: sheets per scene, one sheet alone, the element detail with its picture, the CSVs', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    await openWelcome(page);
    const scenes = await page.evaluate(() => window.__quillaneWorkspace!.core.call('production.scenes', {}).length);
    await page.click('button[data-view="breakdown"]');
    const breakdown = page.getByTestId('breakdown');

    // A picture on the first element, as the writer adds one.
    await breakdown.getByRole('button', { name: 'Elements', exact: true }).click();
    await page.locator('.breakdown-elements__table tbody button').first().click();
    const png = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==', 'base64');
    await page.getByTestId('element-pictures').setInputFiles({ name: 'prop.png', mimeType: 'image/png', buffer: png });
    await expect.poll(() => page.locator('.element-detail__pictures img').count()).toBe(1);

    await breakdown.getByRole('button', { name: 'Reports', exact: true }).click();
    const sheets = await saved(page, () => breakdown.getByRole('button', { name: 'Breakdown sheets (PDF)' }).click());
    expect(sheets.name).toMatch(/ breakdown sheets\.pdf$/);
    execFileSync('qpdf', ['--check', sheets.path]);
    expect(pdfText(sheets.path).match(/BREAKDOWN SHEET/g)?.length).toBe(scenes);
    expect(await breakdown.getByRole('button', { name: 'Breakdown sheets (PDF)' }).isEnabled()).toBe(true);

    const detail = await saved(page, () => breakdown.getByRole('button', { name: 'Element detail (PDF)' }).click());
    expect(detail.name).toMatch(/ element detail\.pdf$/);
    execFileSync('qpdf', ['--check', detail.path]);
    expect(pdfText(detail.path)).toContain('ELEMENT DETAIL');
    const images = execFileSync('pdfimages', ['-list', detail.path], { encoding: 'utf8' }).trim().split('\n');
    expect(images.length).toBe(3);

    // The department chosen names the files and narrows the summary to its one column.
    const department = await page.evaluate(() => {
      const store = window.__quillaneWorkspace!;
      const { production } = store.core.call('production.get', {});
      return store.core.call('breakdown.categories', {}).find((category) => category.id === production.tags[0].category)!.label;
    });
    const lower = department.toLowerCase();
    await breakdown.getByLabel('Department for the reports below:').selectOption({ label: department });
    expect(await breakdown.getByText(`One row per scene with its header, flags and ${lower}, for a spreadsheet or scheduling software.`).count()).toBe(1);
    const csvs: [string, string, string][] = [
      ['Element report (CSV)', ` ${lower}.csv`, 'Category,ID,Element,Scenes,Scene count,Pages,Max quantity,Status,Cost,Vendor,Aliases,Description,Notes'],
      ['Breakdown summary (CSV)', ` ${lower} breakdown summary.csv`, `Sheet,Scene,INT/EXT,Set,Day/Night,Pages,Script day,Episode,Synopsis,Prep,Shoot,Screen time,Unit,Sequence,Flags,${department}\r\n`],
      ['Safety report (CSV)', ' safety report.csv', 'Scene,INT/EXT,Set,Day/Night,Flags,Elements behind them,Notes'],
      ['One-liner (CSV)', ' one-liner.csv', 'Shoot day,Scene,INT/EXT,Set,Day/Night,Pages,Cast,Synopsis,Script day'],
      ['Daily category totals (CSV)', ' daily totals.csv', 'Shoot day,Date,'],
    ];
    for (const [button, name, header] of csvs) {
      const csv = await saved(page, () => breakdown.getByRole('button', { name: button }).click());
      expect(csv.name.endsWith(name), csv.name).toBe(true);
      const text = await readFile(csv.path, 'utf8');
      expect(text.startsWith(header), `${button}: ${text.slice(0, 120)}`).toBe(true);
      expect(text.endsWith('\r\n')).toBe(true);
    }

    await breakdown.getByRole('button', { name: 'Sheets', exact: true }).click();
    const one = await saved(page, () => page.getByRole('button', { name: 'This sheet as PDF' }).click());
    expect(one.name).toMatch(/ breakdown sc 1\.pdf$/);
    const text = pdfText(one.path);
    expect(text.match(/BREAKDOWN SHEET/g)?.length).toBe(1);
    expect(text).toContain(`Sheet 1 of ${scenes}`);
    expect(errors).toEqual([]);
  });

  test('releases and permits: proposals for the cast and places, a signed count, a due date passed, Remove with Undo', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    await openWelcome(page);
    await page.click('button[data-view="paperwork"]');
    const place = page.getByRole('region', { name: 'Releases and permits' });
    expect(await place.getByText('Nothing yet. Start with what the cast and locations need.').count()).toBe(1);
    const proposed = await page.evaluate(() => window.__quillaneWorkspace!.core.call('paperwork.propose', {}).length);
    expect(proposed).toBeGreaterThan(0);
    await place.getByRole('button', { name: `Add ${proposed} the cast and locations need` }).click();
    const rows = place.getByTestId('paperwork-item');
    await expect.poll(() => rows.count()).toBe(proposed);
    expect(await place.getByRole('button', { name: /the cast and locations need$/ }).count()).toBe(0);
    expect(await place.locator('.paperwork__count').textContent()).toBe(`0 of ${proposed} signed`);

    await rows.first().getByLabel('Status').selectOption({ label: 'Signed' });
    await expect.poll(() => place.locator('.paperwork__count').textContent()).toBe(`1 of ${proposed} signed`);
    await rows.nth(1).getByLabel('Due').fill('2020-01-06');
    const title = await rows.nth(1).getByLabel('What or who').inputValue();
    await expect.poll(() => place.getByRole('list', { name: 'Needs attention' }).textContent()).toBe(`${title} was due 2020-01-06`);

    await place.getByRole('button', { name: 'Add', exact: true }).click();
    await expect.poll(() => rows.count()).toBe(proposed + 1);
    expect(await rows.last().getByLabel('What or who').getAttribute('placeholder')).toBe('Who or what');
    await place.getByRole('button', { name: 'Other', exact: true }).click();
    expect(await rows.count()).toBe(1);
    await rows.first().getByRole('button', { name: 'Remove' }).click();
    await expect.poll(() => place.getByText('Nothing yet. Start with what the cast and locations need.').count()).toBe(0);
    expect(await page.getByTestId('toast-message').textContent()).toBe('Removed Other.');
    await page.getByTestId('toast').getByRole('button', { name: 'Undo' }).click();
    await expect.poll(() => rows.count()).toBe(1);
    expect(errors).toEqual([]);
  });

  test('gear: the suggestions are added, a day rate and days give the line its cost and the rentals total, and the list downloads', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    await openWelcome(page);
    await page.click('button[data-view="gear"]');
    const place = page.getByRole('region', { name: 'Gear' });
    expect(await place.getByText('Nothing yet.', { exact: true }).count()).toBe(1);
    expect(await place.getByRole('button', { name: 'Gear list (CSV)' }).count()).toBe(0);
    const suggested = await page.evaluate(() => window.__quillaneWorkspace!.core.call('gear.suggest', {}).length);
    await place.getByRole('button', { name: `Suggest ${suggested} from the shots and breakdown` }).click();
    const rows = place.getByTestId('gear-item');
    await expect.poll(() => rows.count()).toBe(suggested);

    const camera = place.getByRole('region', { name: 'Camera' }).getByTestId('gear-item').first();
    expect(await camera.getByLabel('Item').inputValue()).toBe('Camera body and media');
    await camera.getByLabel('Qty').fill('2');
    await camera.getByLabel('Qty').press('Tab');
    await camera.getByLabel('Day rate').fill('1250');
    await camera.getByLabel('Day rate').press('Tab');
    await expect.poll(() => camera.getByLabel('Day rate').inputValue()).toBe('$1,250.00');
    await camera.getByLabel('Days').fill('3');
    await camera.getByLabel('Days').press('Tab');
    await expect.poll(() => camera.getByTestId('gear-cost').textContent()).toBe('$7,500.00');
    expect(await place.getByTestId('gear-total').textContent()).toBe('$7,500.00 in rentals');

    const csv = await saved(page, () => place.getByRole('button', { name: 'Gear list (CSV)' }).click());
    expect(csv.name).toMatch(/ - Gear\.csv$/);
    const lines = (await readFile(csv.path, 'utf8')).split('\r\n');
    expect(lines[0]).toBe('Department,Item,Qty,Vendor,Day rate,Days,Total,Status,Why,Notes');
    expect(lines[1]).toBe('Camera,Camera body and media,2,,1250.00,3,7500.00,Needed,Every shoot,');
    expect(errors).toEqual([]);
  });
});
