import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { openApp, type RunningApp } from '../e2e/support/browser';
import { openFountain } from '../e2e/support/workspace';

// The 165-page script the core's own benchmarks read.
const longNight = readFileSync(join(import.meta.dirname, '..', '..', 'core', 'bench', 'fixtures', 'long-night.fountain'), 'utf8');

let app: RunningApp;
beforeAll(async () => {
  app = await openApp();
});
afterAll(async () => {
  await app?.close();
});

test('checking a 165-page script in the browser: after a one-block change, and asked again', async () => {
  const page = await app.context.newPage();
  await page.goto(app.url);
  await page.waitForSelector('.script-page > p');
  await openFountain(page, longNight);
  const result = await page.evaluate(() => {
    const store = window.__quillaneWorkspace!;
    const blocks = store.core.call('document.get', {}).document.blocks;
    const action = blocks.find((block) => block.type === 'action')!;
    const time = (work: () => unknown) => {
      const start = performance.now();
      work();
      return performance.now() - start;
    };
    const pages = store.core.call('pages.count', {});
    const afterChange: number[] = [];
    const checkOnly: number[] = [];
    const again: number[] = [];
    let issues = 0;
    for (let round = 0; round < 15; round++) {
      // A keystroke's change, then the check of the new document: pagination included.
      store.core.call('document.applyEdits', { edits: [{ kind: 'update', blockId: action.id, changes: { text: `${action.text} ${round}` } }] });
      afterChange.push(time(() => (issues = store.core.call('checker.check', {}).issues.length)));
      // The same with the pagination already laid out for the page view.
      store.core.call('document.applyEdits', { edits: [{ kind: 'update', blockId: action.id, changes: { text: action.text } }] });
      store.core.call('pages.count', {});
      checkOnly.push(time(() => store.core.call('checker.check', {})));
      again.push(time(() => store.core.call('checker.check', {})));
    }
    return { pages, blocks: blocks.length, issues, afterChange, checkOnly, again };
  });
  const median = (list: number[]) => Number([...list].sort((a, b) => a - b)[Math.floor(list.length / 2)].toFixed(2));
  const report = {
    pages: result.pages,
    blocks: result.blocks,
    issues: result.issues,
    checkWithPaginationMedianMs: median(result.afterChange),
    checkOnSharedPaginationMedianMs: median(result.checkOnly),
    askedAgainMedianMs: median(result.again),
  };
  await page.close();
  console.log('checker benchmark', JSON.stringify(report));
  mkdirSync('test-results', { recursive: true });
  writeFileSync('test-results/checker-benchmark.json', JSON.stringify(report, null, 2));
  expect(result.pages).toBeGreaterThan(150);
});
