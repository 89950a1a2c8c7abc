import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { openApp, type RunningApp } from '../e2e/support/browser';
import { openFountain } from '../e2e/support/workspace';

// About 120 pages: the front of the 165-page script the core's own benchmarks read.
const longNight = readFileSync(join(import.meta.dirname, '..', '..', 'core', 'bench', 'fixtures', 'long-night.fountain'), 'utf8');
const script = longNight.slice(0, longNight.indexOf('\n\n', Math.floor(longNight.length * 0.72)));

let app: RunningApp;
beforeAll(async () => {
  app = await openApp();
});
afterAll(async () => {
  await app?.close();
});

test('the files of a four-format backup of a 120-page project, made in the browser', async () => {
  const page = await app.context.newPage();
  await page.goto(app.url);
  await page.waitForSelector('.script-page > p');
  await openFountain(page, script);
  const result = await page.evaluate(() => {
    const core = window.__quillaneWorkspace!.core;
    // What the schedule does for each format, Base64 included.
    const base64 = (bytes: Uint8Array) => {
      let binary = '';
      for (let at = 0; at < bytes.length; at += 0x8000) binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
      return btoa(binary);
    };
    const encoder = new TextEncoder();
    const parts = { pdf: [] as number[], fdx: [] as number[], fountain: [] as number[], project: [] as number[], total: [] as number[] };
    const timed = <T>(list: number[], work: () => T): T => {
      const start = performance.now();
      const value = work();
      list.push(performance.now() - start);
      return value;
    };
    let size = 0;
    for (let round = 0; round < 7; round++) {
      size = timed(parts.total, () =>
        [
          timed(parts.pdf, () => base64(core.callBytes('pdf.writeScript', { pages: 'all' }, new Uint8Array()).bytes)),
          timed(parts.fdx, () => base64(encoder.encode(core.call('export.scriptFile', { kind: 'fdx' }).text))),
          timed(parts.fountain, () => base64(encoder.encode(core.call('export.scriptFile', { kind: 'fountain' }).text))),
          timed(parts.project, () => base64(encoder.encode(core.call('project.write', {})))),
        ].join('').length);
    }
    return { pages: core.call('pages.count', {}), size, parts };
  });
  const median = (list: number[]) => Number([...list].sort((a, b) => a - b)[Math.floor(list.length / 2)].toFixed(2));
  const report = {
    pages: result.pages,
    base64Bytes: result.size,
    fourFormatsMedianMs: median(result.parts.total),
    pdfMedianMs: median(result.parts.pdf),
    fdxMedianMs: median(result.parts.fdx),
    fountainMedianMs: median(result.parts.fountain),
    projectMedianMs: median(result.parts.project),
  };
  await page.close();
  console.log('backup benchmark', JSON.stringify(report));
  mkdirSync('test-results', { recursive: true });
  writeFileSync('test-results/backup-benchmark.json', JSON.stringify(report, null, 2));
  expect(result.pages).toBeGreaterThan(100);
});
