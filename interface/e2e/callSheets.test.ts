import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, openWorkspace, type RunningApp } from './support/browser';
import { startWeatherStandIn, type WeatherStandIn } from './support/weatherStandIn';
import { chooseMenu, openFountain } from './support/workspace';
import { builtWeatherOrigins } from '../tools/weatherOrigins';

const script = `Title: Bayou

INT. WAREHOUSE - DAY

MAYA
Doors open at seven.

JO
Then we're early.
`;

/** The local calendar date some days from today, as the stripboard stores it. */
function localDate(daysAhead: number): string {
  const day = new Date();
  day.setDate(day.getDate() + daysAhead);
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${day.getFullYear()}-${pad(day.getMonth() + 1)}-${pad(day.getDate())}`;
}

/** A one-day board two days from now at a warehouse placed in Houston, opened on Call sheets with the sheet drafted. */
async function draftedSheet(app: RunningApp): Promise<{ page: Page; errors: string[] }> {
  const { page, errors } = await openWorkspace(app, { fresh: true });
  await page.waitForSelector('.script-page > p');
  await openFountain(page, script);
  await page.evaluate((date) => {
    const store = window.__quillaneWorkspace!;
    store.run('schedule.firstPass', { name: 'Shooting schedule' });
    store.run('cast.addSpeakingParts', {});
    store.run('production.update', {
      collection: 'locations',
      record: { id: 'loc_warehouse', name: 'Pier 9 Warehouse', scriptNames: ['WAREHOUSE'], lat: 29.7604, lon: -95.3698 },
    });
    const dayId = store.core.call('schedule.days', {}).days[0].id;
    store.run('schedule.setDate', { dayId, date });
  }, localDate(2));
  await page.click('button[data-view="callsheets"]');
  await page.getByTestId('call-sheets').waitFor();
  await page.getByRole('button', { name: 'Draft the call sheet' }).click();
  await page.getByTestId('call-sheet').waitFor();
  return { page, errors };
}

describe('call sheets in Chromium', () => {
  let app: RunningApp;
  let standIn: WeatherStandIn;
  beforeAll(async () => {
    app = await openApp();
    standIn = await startWeatherStandIn(app.context, app.url);
  });
  afterAll(async () => {
    await standIn?.stop();
    await app?.close();
  });

  test('without a board the place points to the stripboard', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    await page.waitForSelector('.script-page > p');
    await openFountain(page, script);
    await page.click('button[data-view="callsheets"]');
    expect(await page.getByTestId('call-sheets').textContent()).toContain(
      'Call sheets come from shoot days. Make a stripboard first, and each day can have its own call sheet.',
    );
    await page.getByRole('button', { name: 'Go to the stripboard' }).click();
    await page.getByTestId('stripboard').waitFor();
    expect(errors).toEqual([]);
  });

  test('Sun and weather fills the drafted sheet from the stand-in, sending only the place and date', async () => {
    const { page, errors } = await draftedSheet(app);
    expect(await page.getByRole('row', { name: /MAYA \(cast\)/ }).getByLabel('Call time of MAYA (cast)').inputValue()).toBe('8:00 AM');
    const button = page.getByRole('button', { name: 'Sun and weather' });
    expect(await button.getAttribute('title')).toBe(
      'Sunrise and sunset, and the forecast when the day is near. Only the place\'s coordinates and the date are sent.',
    );
    standIn.fault = '';
    standIn.requests.length = 0;
    await button.click();
    await expect.poll(() => page.getByTestId('notice-text').textContent()).toBe('Filled in from Pier 9 Warehouse.');
    expect(await page.getByLabel('Weather').inputValue()).toMatch(/°F \/ -?\d+°F/);
    expect(await page.getByLabel('Sunrise').inputValue()).toMatch(/^\d{1,2}:\d\d AM$/);

    expect(standIn.requests).toHaveLength(1);
    const sent = standIn.requests[0];
    const url = new URL(sent.url());
    expect(url.origin).toBe(builtWeatherOrigins(join(import.meta.dirname, '..', 'dist')).forecast);
    expect(url.pathname).toBe('/v1/forecast');
    expect(url.searchParams.get('latitude')).toBe('29.7604');
    expect(url.searchParams.get('start_date')).toBe(localDate(2));
    const headers = await sent.allHeaders();
    expect(headers).not.toHaveProperty('referer');
    expect(headers).not.toHaveProperty('cookie');

    // The fill is one step of the workspace's history.
    await chooseMenu(page, 'Edit', 'Undo');
    await expect.poll(() => page.getByLabel('Weather').inputValue()).toBe('');
    expect(errors).toEqual([]);
  });

  test('a 500 from the service says it could not be reached and keeps the computed sun times; the PDF holds the general call', async () => {
    const { page, errors } = await draftedSheet(app);
    standIn.fault = '500';
    try {
      await page.getByRole('button', { name: 'Sun and weather' }).click();
      await expect
        .poll(() => page.getByTestId('notice-text').textContent())
        .toBe("Filled in from Pier 9 Warehouse. The forecast couldn't be reached; sunrise and sunset are filled in.");
    } finally {
      standIn.fault = '';
    }
    expect(await page.getByLabel('Weather').inputValue()).toBe('');
    const sunrise = await page.getByLabel('Sunrise').inputValue();
    expect(sunrise).toMatch(/^\d{1,2}:\d\d [AP]M$/);

    await page.getByLabel('General call').fill('6:30 AM');
    await page.getByLabel('General call').press('Enter');
    const download = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Export PDF' }).click();
    const file = await download;
    expect(file.suggestedFilename()).toBe('Bayou - Day 1.pdf');
    const text = execFileSync('pdftotext', ['-layout', await file.path(), '-'], { encoding: 'utf8' });
    expect(text).toContain('GENERAL CALL');
    expect(text).toContain('6:30 AM');
    expect(text).toContain(`Sunrise ${sunrise}`);
    expect(text).toContain('MAYA (cast)');

    const sides = page.waitForEvent('download');
    await page.getByRole('button', { name: 'Sides PDF' }).click();
    expect((await sides).suggestedFilename()).toBe('Bayou - Sides - Day 1.pdf');
    expect(errors).toEqual([]);
  });
});
