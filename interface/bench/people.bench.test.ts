import { mkdirSync, writeFileSync } from 'node:fs';
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, openWorkspace, type RunningApp } from '../e2e/support/browser';
import { openFountain } from '../e2e/support/workspace';

// As many records as a file may hold: 5,000 people (one of them with the 400 days they can't work
// that a file may list), 5,000 candidates up for one part, and 5,000 places.
function records(): Record<string, unknown> {
  const dates = (count: number) => Array.from({ length: count }, (_, i) => new Date(Date.UTC(2026, 0, 1 + i)).toISOString().slice(0, 10));
  return {
    contacts: Array.from({ length: 5000 }, (_, i) => ({
      id: `person_${i}`,
      name: `Person ${i}`,
      role: 'Grip',
      phone: '555 0100',
      unavailable: dates(i === 0 ? 400 : 3),
    })),
    candidates: Array.from({ length: 5000 }, (_, i) => ({ id: `cand_${i}`, role: 'LENA', name: `Candidate ${i}`, status: 'considering', notes: 'Strong read.' })),
    locations: Array.from({ length: 5000 }, (_, i) => ({ id: `place_${i}`, name: `Place ${i}`, scriptNames: [`PLACE ${i % 50}`], status: 'scouting' })),
  };
}

const script = Array.from({ length: 50 }, (_, i) => `INT. PLACE ${i} - DAY\n\nLENA\nLine ${i}.\n`).join('\n');

let app: RunningApp;
beforeAll(async () => {
  app = await openApp();
});
afterAll(async () => {
  await app?.close();
});

/** Milliseconds from the click on a place to the frame after it was drawn. */
async function drawTime(page: Page, view: string, drawn: string): Promise<number> {
  await page.click('button[data-view="script"]');
  const start = await page.evaluate(() => performance.now());
  await page.click(`button[data-view="${view}"]`);
  await page.waitForSelector(drawn);
  const end = await page.evaluate(() => new Promise<number>((done) => requestAnimationFrame(() => done(performance.now()))));
  return Number((end - start).toFixed(1));
}

test('cast and crew, casting and locations drawn from the largest records a file may hold', async () => {
  const { page } = await openWorkspace(app, { fresh: true });
  await page.waitForSelector('.script-page > p');
  await openFountain(page, script);
  await page.evaluate((production) => window.__quillaneWorkspace!.run('production.open', { production }), records());

  console.log("opened");
  const castAndCrewMs = await drawTime(page, 'people', '[data-testid="contact"]');
  const castingMs = await drawTime(page, 'casting', '[data-testid="candidate"]');
  const locationsMs = await drawTime(page, 'locations', '[data-testid="location"]');
  await page.click('button[data-view="people"]');
  await page.waitForSelector('[data-testid="contact"]');
  const moreStart = await page.evaluate(() => performance.now());
  await page.click('.show-more');
  await page.waitForSelector('[data-testid="contact"]:nth-child(201)');
  const moreMs = Number(((await page.evaluate(() => new Promise<number>((done) => requestAnimationFrame(() => done(performance.now()))))) - moreStart).toFixed(1));
  const report = { people: 5000, castAndCrewMs, showTwoHundredMoreMs: moreMs, candidates: 5000, castingMs, places: 5000, locationsMs };
  console.log('people benchmark', JSON.stringify(report));
  mkdirSync('test-results', { recursive: true });
  writeFileSync('test-results/people-benchmark.json', JSON.stringify(report, null, 2));
  expect(await page.getByTestId('contact').count()).toBe(400);
  
  await page.close();
});
