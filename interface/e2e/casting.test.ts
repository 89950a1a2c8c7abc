import { spawn, type ChildProcess } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, openWorkspace, type RunningApp } from './support/browser';
import { openFountain } from './support/workspace';

const rooftop = `EXT. ROOF - NIGHT

MAYA
Jump.

INT. STAIRWELL - NIGHT

MAYA
Down, then.
`;

// A 2 × 2 PNG, as a chosen headshot.
const png = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVR4nGP8z8DAwMDAxMDAwMDAAAANHQEDasKb6QAAAABJRU5ErkJggg==',
  'base64',
);

/** The weather stand-in on a free port of this computer, and its origin. */
async function startStandIn(): Promise<{ origin: string; process: ChildProcess }> {
  const server = spawn(process.execPath, [join(import.meta.dirname, '..', '..', 'standins', 'weather', 'server.mjs'), '--port', '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const lines = createInterface({ input: server.stdout! });
  const origin = await new Promise<string>((resolve, reject) => {
    lines.once('line', resolve);
    server.once('exit', () => reject(new Error('the weather stand-in stopped before it said its origin')));
  });
  return { origin: origin.trim(), process: server };
}

const candidateCard = (page: Page, name: string) => page.locator('[data-testid="candidate"]', { has: page.locator(`input[aria-label="Name"][value="${name}"]`) });

describe('casting and locations in Chromium', () => {
  let app: RunningApp;
  let standIn: { origin: string; process: ChildProcess };
  beforeAll(async () => {
    standIn = await startStandIn();
    app = await openApp({ connect: [standIn.origin] });
  });
  afterAll(async () => {
    await app?.close();
    standIn?.process.kill();
  });

  test('casting a second candidate moves the first to "Offer out" and renames the contact, Undo takes it back; a reel links on https: only; the audition schedule downloads', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    await page.waitForSelector('.script-page > p');
    await openFountain(page, rooftop);

    await page.click('button[data-view="people"]');
    await page.getByRole('button', { name: 'Add 1 speaking part' }).click();
    await expect.poll(() => page.getByTestId('contact').locator('input[aria-label="Character"]').inputValue()).toBe('MAYA');

    await page.click('button[data-view="casting"]');
    expect(await page.getByTestId('part').textContent()).toBe('MAYA2 scenes');
    expect(await page.getByText('No one up for MAYA yet.', { exact: false }).count()).toBe(1);
    for (const name of ['Ana Ruiz', 'Bea Long']) {
      await page.getByRole('button', { name: 'Add someone' }).click();
      const field = page.getByTestId('candidate').last().getByLabel('Name', { exact: true });
      await expect.poll(() => field.evaluate((input) => input === document.activeElement)).toBe(true);
      await field.fill(name);
      await field.press('Enter');
    }
    expect(await page.getByTestId('part').textContent()).toBe('MAYA2 up for it');

    await candidateCard(page, 'Ana Ruiz').getByTestId('headshot-file').setInputFiles({ name: 'ana.png', mimeType: 'image/png', buffer: png });
    await expect.poll(() => candidateCard(page, 'Ana Ruiz').locator('img').getAttribute('src')).toMatch(/^data:image\/jpeg;base64,/);

    await candidateCard(page, 'Ana Ruiz').getByRole('button', { name: 'Cast as MAYA' }).click();
    await expect.poll(() => page.getByTestId('toast-message').textContent()).toBe('Ana Ruiz cast as MAYA, and added to cast and crew.');
    await candidateCard(page, 'Bea Long').getByLabel('Status').selectOption({ label: 'Cast' });
    await expect.poll(() => page.getByTestId('toast-message').textContent()).toBe('Bea Long cast as MAYA, and added to cast and crew.');

    const status = (name: string) => candidateCard(page, name).getByLabel('Status').evaluate((select: HTMLSelectElement) => select.selectedOptions[0].textContent);
    expect(await status('Ana Ruiz')).toBe('Offer out');
    expect(await status('Bea Long')).toBe('Cast');
    expect(await page.getByTestId('part').textContent()).toBe('MAYABea Long');
    expect(await candidateCard(page, 'Ana Ruiz').getByRole('button', { name: 'Cast as MAYA' }).count()).toBe(1);

    await page.click('button[data-view="people"]');
    expect(await page.getByTestId('contact').getByLabel('Name', { exact: true }).inputValue()).toBe('Bea Long');
    await page.getByRole('button', { name: 'Undo' }).click();
    await expect.poll(() => page.getByTestId('contact').getByLabel('Name', { exact: true }).inputValue()).toBe('Ana Ruiz');

    await page.click('button[data-view="casting"]');
    const reel = candidateCard(page, 'Bea Long').getByLabel('Reel or self-tape link');
    await reel.fill('javascript:alert(1)');
    await reel.press('Enter');
    expect(await candidateCard(page, 'Bea Long').getByRole('link').count()).toBe(0);
    await reel.fill('https://vimeo.com/123');
    await reel.press('Enter');
    expect(await candidateCard(page, 'Bea Long').getByRole('link', { name: 'Watch the reel' }).getAttribute('href')).toBe('https://vimeo.com/123');

    const schedule = page.getByRole('button', { name: 'Audition schedule' });
    expect(await schedule.isDisabled()).toBe(true);
    const audition = candidateCard(page, 'Bea Long').getByLabel('Audition', { exact: true });
    await audition.fill('2026-06-21T10:30');
    await audition.blur();
    await expect.poll(() => schedule.isDisabled()).toBe(false);
    const download = page.waitForEvent('download');
    await schedule.click();
    const csv = await download;
    expect(csv.suggestedFilename()).toBe('Untitled - Auditions.csv');
    expect(readFileSync(await csv.path(), 'utf8')).toContain('2026-06-21 10:30,MAYA,Bea Long,');
    expect(errors).toEqual([]);
  });

  test('the town search offers "Houston, Texas, United States" and choosing it puts the place on the map', async () => {
    const { page, errors } = await openWorkspace(app, {
      fresh: true,
      setup: new Function(`window.__quillaneWeatherOrigins = { geocoding: ${JSON.stringify(standIn.origin)}, forecast: ${JSON.stringify(standIn.origin)} };`) as () => void,
    });
    await page.waitForSelector('.script-page > p');
    await openFountain(page, rooftop);
    await page.click('button[data-view="locations"]');
    expect(await page.getByText('No places yet.').count()).toBe(1);
    await page.getByRole('button', { name: 'Add 2 from the script' }).click();
    await expect.poll(() => page.getByTestId('location').count()).toBe(2);
    expect(await page.getByTestId('location').first().locator('.location-card__plays').textContent()).toBe('Plays ROOF · 1 scene');
    expect(await page.getByRole('button', { name: /from the script/ }).count()).toBe(0);

    await page.getByTestId('location').first().locator('.location-card__summary').click();
    const map = page.getByTestId('place-on-map');
    const find = map.getByRole('button', { name: 'Find' });
    await map.getByLabel('Town').fill('H');
    expect(await find.isDisabled()).toBe(true);
    await map.getByLabel('Town').fill('Houston');
    await find.click();
    await expect.poll(() => map.getByTestId('found-places').getByRole('button').allTextContents()).toEqual([
      'Houston, Texas, United States',
      'Houston, Missouri, United States',
      'Houston, Scotland, United Kingdom',
    ]);
    await map.getByRole('button', { name: 'Houston, Texas, United States' }).click();
    await expect.poll(() => map.getByLabel('Coordinates').inputValue()).toBe('29.7633, -95.3633');
    const spot = await page.evaluate(() => {
      const [first] = window.__quillaneWorkspace!.core.call('production.get', {}).production.locations as { lat?: number; lon?: number }[];
      return [first.lat, first.lon];
    });
    expect(spot).toEqual([29.7633, -95.3633]);

    await map.getByLabel('Town').fill('fail 500');
    await find.click();
    await expect.poll(() => map.textContent()).toContain('Nothing found. Coordinates work too: right-click a spot in Maps and copy them.');
    expect(errors).toEqual([]);
  });
});
