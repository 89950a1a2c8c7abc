import { writeFileSync, mkdirSync } from 'node:fs';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { openApp, type RunningApp } from '../e2e/support/browser';
import { openEmptyScript } from '../e2e/support/scriptPage';
import { browserStages } from './browserStages';

// A feature in Fountain: 300 scenes of a heading, action and a short exchange make about 165 pages.
function featureFountain(scenes: number): string {
  const out: string[] = ['Title: The Long Night', 'Author: A Writer', ''];
  for (let scene = 1; scene <= scenes; scene++) {
    out.push(`INT. ROOM ${scene} - NIGHT`, '');
    out.push('The rain hammers the window. Somewhere below, a car alarm starts and stops, starts again, and gives up.', '');
    for (let turn = 0; turn < 4; turn++) {
      out.push(turn % 2 === 0 ? 'LENA' : 'MARCUS');
      if (turn === 1) out.push('(quietly)');
      out.push('I keep thinking we missed something, some small thing, right at the start of all this.', '');
    }
    out.push('She crosses to the door and listens.', '');
  }
  return out.join('\n');
}

let app: RunningApp;
beforeAll(async () => {
  app = await openApp();
});
afterAll(async () => {
  await app?.close();
});

test('opening a 165-page Fountain script, from the chosen file to its first page drawn', async () => {
  const scenes = 300;
  const runs: number[] = [];
  let pages = 0;
  let cpu: Record<string, number> = {};
  // Three timed runs, then one untimed under a trace for the main thread's CPU time by stage.
  for (let run = 0; run < 4; run++) {
    const traced = run === 3;
    const page = await app.context.newPage();
    await openEmptyScript(page, app.url);
    // Timed in the page: from the file input's change to the first frame showing the script's last block.
    await page.evaluate((last) => {
      const timing = { start: 0, drawn: 0 };
      (window as unknown as { __opening: typeof timing }).__opening = timing;
      document.addEventListener('change', () => (timing.start = performance.now()), true);
      const watch = () => {
        const blocks = document.querySelectorAll('.script-page > p');
        if (timing.start > 0 && blocks.length > 1 && blocks[blocks.length - 1].textContent === last) timing.drawn = performance.now();
        else requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    }, 'She crosses to the door and listens.');
    const open = async () => {
      await page.getByTestId('open-file').setInputFiles({ name: 'The Long Night.fountain', mimeType: 'text/plain', buffer: Buffer.from(featureFountain(scenes)) });
      await page.waitForFunction(() => (window as unknown as { __opening: { drawn: number } }).__opening.drawn > 0, null, { timeout: 120_000 });
    };
    if (traced) cpu = await browserStages(await app.context.newCDPSession(page), 1, open);
    else await open();
    const timing = await page.evaluate(() => (window as unknown as { __opening: { start: number; drawn: number } }).__opening);
    if (!traced) runs.push(timing.drawn - timing.start);
    await page.waitForSelector('.page-start', { state: 'attached', timeout: 120_000 });
    pages = await page.$$eval('.page-start', (markers) => markers.length + 1);
    await page.close();
  }
  const sorted = [...runs].sort((a, b) => a - b);
  const report = { script: 'Fountain feature', scenes, pages, runs: runs.length, medianMs: Number(sorted[1].toFixed(1)), maxMs: Number(sorted[2].toFixed(1)), browserCpuMs: cpu };
  console.log('opening benchmark', JSON.stringify(report));
  mkdirSync('test-results', { recursive: true });
  writeFileSync('test-results/opening-benchmark.json', JSON.stringify([report], null, 2));
  expect(report.pages).toBeGreaterThan(100);
});
