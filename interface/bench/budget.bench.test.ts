import { mkdirSync, writeFileSync } from 'node:fs';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { openApp, openWorkspace, type RunningApp } from '../e2e/support/browser';

let app: RunningApp;
beforeAll(async () => {
  app = await openApp();
});
afterAll(async () => {
  await app?.close();
});

// The summary and the weekly cost report of 2,000 lines over the chart (decimal quantities, multipliers
// and fringes) and 20,000 expenses over a year, a third of them open orders; then the Budget place drawn.
test('the budget of 2,000 lines and 20,000 expenses: its summary, its cost report and its drawing', async () => {
  const { page } = await openWorkspace(app, { fresh: true });
  await page.waitForSelector('.script-page > p');
  const timings = await page.evaluate(() => {
    const store = window.__quillaneWorkspace!;
    const { accounts } = store.core.call('budget.chart', {});
    const date = (day: number) => `2026-${String(1 + (Math.floor(day / 28) % 12)).padStart(2, '0')}-${String(1 + (day % 28)).padStart(2, '0')}`;
    const lines = Array.from({ length: 2_000 }, (_, i) => ({
      id: `bl_${i}`, account: accounts[i % accounts.length].code, description: `Line ${i}`, quantity: 1.15 + (i % 40), units: 'days',
      rate: 12_550 + i * 37, multiplier: 1.5, fringePct: 18.25, actual: i * 11,
    }));
    const expenses = Array.from({ length: 20_000 }, (_, i) => ({
      id: `ex_${i}`, kind: i % 3 ? 'receipt' : 'po', date: date(i % 330), account: accounts[(i * 7) % accounts.length].code,
      amount: 5_000 + i, vendor: 'Vendor', description: 'Item', paid: i % 3 !== 0,
    }));
    store.run('production.open', { budget: { currency: 'USD', contingencyPct: 12.5, lines, expenses } });
    const time = (run: () => unknown) => {
      const times: number[] = [];
      for (let i = 0; i < 20; i++) {
        const start = performance.now();
        run();
        times.push(performance.now() - start);
      }
      times.sort((a, b) => a - b);
      return { median: times[10], max: times[19] };
    };
    return {
      summary: time(() => store.core.call('budget.summary', {})),
      costReport: time(() => store.core.call('budget.costReport', { date: '2026-06-14' })),
    };
  });
  const drawStart = await page.evaluate(() => performance.now());
  await page.click('button[data-view="budget"]');
  await page.getByTestId('accounts').waitFor();
  const drawMs = (await page.evaluate(() => new Promise<number>((done) => requestAnimationFrame(() => done(performance.now()))))) - drawStart;
  const report = {
    lines: 2_000,
    expenses: 20_000,
    summaryMedianMs: Number(timings.summary.median.toFixed(2)),
    summaryMaxMs: Number(timings.summary.max.toFixed(2)),
    costReportMedianMs: Number(timings.costReport.median.toFixed(2)),
    costReportMaxMs: Number(timings.costReport.max.toFixed(2)),
    drawMs: Number(drawMs.toFixed(1)),
  };
  console.log('budget benchmark', JSON.stringify(report));
  mkdirSync('test-results', { recursive: true });
  writeFileSync('test-results/budget-benchmark.json', JSON.stringify(report, null, 2));
  expect(await page.locator('.budget__account-row').count()).toBe(31);
  await page.close();
});
