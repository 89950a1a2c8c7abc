import { mkdirSync, writeFileSync } from 'node:fs';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { openApp, openWorkspace, type RunningApp } from '../e2e/support/browser';
import { openFountain } from '../e2e/support/workspace';

// A feature of about 120 pages: each scene a heading, action and a short exchange. The later draft
// rewrites every third scene's action, cuts every tenth scene and adds one after every fifteenth, so
// both the scene matching and the line alignment have work in every part of the script.
function draft(scenes: number, later: boolean): string {
  const out: string[] = ['Title: The Long Night', ''];
  for (let scene = 1; scene <= scenes; scene++) {
    if (later && scene % 10 === 0) continue;
    out.push(`INT. ROOM ${scene} - NIGHT`, '');
    out.push(
      later && scene % 3 === 0
        ? `The rain eases off. Somewhere below, scene ${scene}'s car alarm starts once and then gives up for good.`
        : `The rain hammers the window. Somewhere below, scene ${scene}'s car alarm starts and stops, starts again, and gives up.`,
      '',
    );
    for (let turn = 0; turn < 4; turn++) {
      out.push(turn % 2 === 0 ? 'LENA' : 'MARCUS');
      out.push(`I keep thinking we missed something in room ${scene}, some small thing, right at the start.`, '');
    }
    out.push('She crosses to the door and listens.', '');
    if (later && scene % 15 === 0) out.push(`EXT. YARD ${scene} - NIGHT`, '', 'A dog barks twice at nothing at all.', '');
  }
  return out.join('\n');
}

const scenes = 265;

let app: RunningApp;
beforeAll(async () => {
  app = await openApp();
});
afterAll(async () => {
  await app?.close();
});

// Milliseconds from the file field's change to the first frame that shows an element `drawn` selects.
async function timeFromChange(page: Page, choose: () => Promise<void>, drawn: string): Promise<number> {
  await page.evaluate((selector) => {
    const timing = { start: 0, drawn: 0 };
    (window as unknown as { __timing: typeof timing }).__timing = timing;
    document.addEventListener('change', () => (timing.start = performance.now()), { capture: true, once: true });
    const watch = () => {
      if (timing.start > 0 && document.querySelector(selector)) timing.drawn = performance.now();
      else requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  }, drawn);
  await choose();
  await page.waitForFunction(() => (window as unknown as { __timing: { drawn: number } }).__timing.drawn > 0, null, { timeout: 120_000 });
  const timing = await page.evaluate(() => (window as unknown as { __timing: { start: number; drawn: number } }).__timing);
  return timing.drawn - timing.start;
}

function median(runs: number[]): number {
  const sorted = [...runs].sort((a, b) => a - b);
  return Number(sorted[Math.floor(sorted.length / 2)].toFixed(1));
}

test('two 120-page drafts: compared and drawn, every line drawn, and offered as a new draft', async () => {
  const earlier = draft(scenes, false);
  const later = draft(scenes, true);
  const compared: number[] = [];
  const everyLine: number[] = [];
  const offered: number[] = [];
  let pages = 0;
  for (let run = 0; run < 3; run++) {
    const { page } = await openWorkspace(app, { fresh: true });
    await openFountain(page, later);
    pages = await page.evaluate(() => window.__quillaneWorkspace!.core.call('pages.count', {}));
    compared.push(
      await timeFromChange(
        page,
        () => page.getByTestId('compare-file').setInputFiles({ name: 'Earlier.fountain', mimeType: 'text/plain', buffer: Buffer.from(earlier) }),
        "[data-testid=compare-scene]",
      ),
    );
    const start = Date.now();
    await page.getByTestId('compare-view').getByLabel('Only changes').uncheck();
    await page.waitForFunction((count) => document.querySelectorAll('[data-testid=compare-scene]').length >= count, scenes - 30);
    everyLine.push(Date.now() - start);
    await page.keyboard.press('Escape');

    // A tag in every scene makes the project one with planning to keep.
    await openFountain(page, earlier);
    await page.evaluate(() => {
      const store = window.__quillaneWorkspace!;
      store.run('breakdown.tagEverywhere', { category: 'props', name: 'window' });
    });
    offered.push(
      await timeFromChange(
        page,
        () => page.getByTestId('open-file').setInputFiles({ name: 'Later.fountain', mimeType: 'text/plain', buffer: Buffer.from(later) }),
        "[data-testid=new-draft]",
      ),
    );
    await page.close();
  }
  const report = {
    drafts: 'Fountain feature, two drafts',
    scenes,
    pages,
    runs: compared.length,
    comparedAndDrawnMedianMs: median(compared),
    everyLineDrawnMedianMs: median(everyLine),
    newDraftOfferedMedianMs: median(offered),
  };
  console.log('compare benchmark', JSON.stringify(report));
  mkdirSync('test-results', { recursive: true });
  writeFileSync('test-results/compare-benchmark.json', JSON.stringify([report], null, 2));
  expect(pages).toBeGreaterThan(110);
});
