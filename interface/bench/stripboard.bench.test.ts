import { mkdirSync, writeFileSync } from 'node:fs';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { openApp, openWorkspace, type RunningApp } from '../e2e/support/browser';
import { openFountain } from '../e2e/support/workspace';

// 300 scenes over 40 locations, with day and night, interiors and exteriors, and a few speakers.
function script(scenes: number): string {
  const parts: string[] = [];
  for (let i = 0; i < scenes; i++) {
    parts.push(`${i % 3 === 0 ? 'EXT' : 'INT'}. PLACE ${i % 40} - ${i % 4 === 0 ? 'NIGHT' : 'DAY'}`);
    parts.push('The rain hammers the window. Somewhere below, a car alarm starts and stops.');
    parts.push(`${i % 2 ? 'LENA' : 'MARCUS'}\nWe missed something, right at the start.`);
    parts.push(`${i % 5 ? 'ADA' : 'BEN'}\nThen we start again.`);
  }
  return parts.join('\n\n') + '\n';
}

function percentile(sorted: number[], p: number): number {
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

let app: RunningApp;
beforeAll(async () => {
  app = await openApp();
});
afterAll(async () => {
  await app?.close();
});

test('the stripboard of 300 scenes: drawing it, and moving a strip with the keyboard', async () => {
  const { page } = await openWorkspace(app, { fresh: true });
  await page.waitForSelector('.script-page > p');
  await openFountain(page, script(300));
  await page.evaluate(() => window.__quillaneWorkspace!.run('schedule.firstPass', { name: 'Shooting schedule' }));

  const drawStart = await page.evaluate(() => performance.now());
  await page.click('button[data-view="stripboard"]');
  await page.waitForSelector('[data-testid="strips"] > .strip');
  const drawMs = (await page.evaluate(() => new Promise<number>((done) => requestAnimationFrame(() => done(performance.now()))))) - drawStart;
  const strips = await page.$$eval('[data-testid="strips"] > .strip', (found) => found.length);

  // Each move is timed from its keydown to the frame after the board was drawn again.
  await page.evaluate(() => {
    const times: number[] = [];
    (window as unknown as { __times: number[] }).__times = times;
    window.addEventListener('keydown', (event) => {
      if (!event.key.startsWith('Arrow')) return;
      const start = event.timeStamp;
      requestAnimationFrame(() => setTimeout(() => times.push(performance.now() - start)));
    }, true);
  });
  await page.locator('[data-testid="strips"] > .strip').nth(150).focus();
  for (let i = 0; i < 30; i++) {
    await page.keyboard.press(i % 2 ? 'Alt+ArrowUp' : 'Alt+ArrowDown');
    await page.waitForTimeout(30);
  }
  const times = await page.evaluate(() => (window as unknown as { __times: number[] }).__times);
  const sorted = [...times].sort((a, b) => a - b);
  const report = {
    scenes: 300,
    strips,
    drawMs: Number(drawMs.toFixed(1)),
    moves: times.length,
    moveMedianMs: Number(percentile(sorted, 50).toFixed(2)),
    moveP95Ms: Number(percentile(sorted, 95).toFixed(2)),
    moveMaxMs: Number(sorted[sorted.length - 1].toFixed(2)),
  };
  console.log('stripboard benchmark', JSON.stringify(report));
  mkdirSync('test-results', { recursive: true });
  writeFileSync('test-results/stripboard-benchmark.json', JSON.stringify(report, null, 2));
  expect(report.moves).toBe(30);
  await page.close();
});
