import { writeFileSync, mkdirSync } from 'node:fs';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { openApp, type RunningApp } from '../e2e/support/browser';
import { openEmptyScript, pasteHtml } from '../e2e/support/scriptPage';
import { browserStages } from './browserStages';

// A script of scenes of a heading, action and a short exchange: 240 make about 120 pages, 730 about 400.
function longScriptHtml(scenes: number): string {
  const paragraphs: string[] = [];
  const p = (type: string, text: string) => paragraphs.push(`<p data-type="${type}">${text}</p>`);
  for (let scene = 1; scene <= scenes; scene++) {
    p('scene_heading', `INT. ROOM ${scene} - NIGHT`);
    p('action', 'The rain hammers the window. Somewhere below, a car alarm starts and stops, starts again, and gives up.');
    for (let turn = 0; turn < 4; turn++) {
      p('character', turn % 2 === 0 ? 'LENA' : 'MARCUS');
      if (turn === 1) p('parenthetical', '(quietly)');
      p('dialogue', 'I keep thinking we missed something, some small thing, right at the start of all this.');
    }
    p('action', 'She crosses to the door and listens.');
  }
  return paragraphs.join('');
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

async function typeAndTime(scenes: number, label: string, tagged = false) {
  const page = await app.context.newPage();
  await openEmptyScript(page, app.url);
  if (scenes > 0) {
    const blocks = scenes * 12;
    await pasteHtml(page, longScriptHtml(scenes));
    await page.waitForFunction((blocks) => document.querySelectorAll('.script-page > p').length >= blocks, blocks, { timeout: 120_000 });
    await page.waitForSelector('.page-start', { state: 'attached', timeout: 120_000 });
  }
  // Every mention of four things tagged, so the page draws a tag mark in every scene.
  if (tagged) {
    await page.evaluate(() => {
      for (const name of ['window', 'car alarm', 'door', 'rain'])
        window.__quillaneWorkspace!.run('breakdown.tagEverywhere', { category: 'props', name });
    });
    await page.waitForSelector('.breakdown-tag', { state: 'attached', timeout: 120_000 });
  }
  // Let the page starts settle, then type at the end of the middle paragraph.
  await page.waitForTimeout(1500);
  const pages = await page.$$eval('.page-start', (markers) => markers.length + 1);
  await page.evaluate(() => {
    const paragraphs = document.querySelectorAll('.script-page > p');
    const middle = paragraphs[Math.floor(paragraphs.length / 2)];
    const range = document.createRange();
    range.selectNodeContents(middle);
    range.collapse(false);
    window.getSelection()!.removeAllRanges();
    window.getSelection()!.addRange(range);
    (document.querySelector('.script-page') as HTMLElement).focus();
  });
  // Each keystroke is timed from its keydown to the end of the task that handled its input.
  await page.evaluate(() => {
    const times: number[] = [];
    (window as unknown as { __times: number[] }).__times = times;
    let start = 0;
    window.addEventListener('keydown', (event) => (start = event.timeStamp), true);
    window.addEventListener(
      'input',
      () => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => times.push(performance.now() - start);
        channel.port2.postMessage(null);
      },
      true,
    );
  });
  const text = 'She stops, turns, and looks at the rain as if it owed her an answer. ';
  for (let i = 0; i < 200; i++) await page.keyboard.type(text[i % text.length]);
  await page.waitForTimeout(500);
  const times = await page.evaluate(() => (window as unknown as { __times: number[] }).__times);
  const sorted = [...times].sort((a, b) => a - b);
  const cdp = await app.context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const metric = (name: string) => metrics.find((entry) => entry.name === name)?.value ?? 0;
  // Then 40 more keystrokes, untimed, broken down: the editor's own stages (wall time in the page) and
  // the browser's (CPU time from a trace).
  const traced = 40;
  await page.evaluate(() => {
    performance.clearMeasures();
    if (window.__quillaneKeystrokeStages) window.__quillaneKeystrokeStages.on = true;
  });
  const browser = await browserStages(cdp, traced, async () => {
    for (let i = 0; i < traced; i++) await page.keyboard.type(text[i % text.length]);
    await page.waitForTimeout(200);
  });
  const editor = await page.evaluate((traced) => {
    if (window.__quillaneKeystrokeStages) window.__quillaneKeystrokeStages.on = false;
    const sums: Record<string, number> = {};
    for (const entry of performance.getEntriesByType('measure')) {
      if (entry.name.startsWith('editor:')) sums[entry.name.slice(7)] = (sums[entry.name.slice(7)] ?? 0) + entry.duration;
    }
    return Object.fromEntries(Object.entries(sums).map(([stage, ms]) => [stage, Number((ms / traced).toFixed(2))]));
  }, traced);
  const report = {
    script: label,
    blocks: await page.$$eval('.script-page > p', (paragraphs) => paragraphs.length),
    pages,
    tagMarks: await page.$$eval('.breakdown-tag', (marks) => marks.length),
    keystrokes: times.length,
    medianMs: Number(percentile(sorted, 50).toFixed(2)),
    p95Ms: Number(percentile(sorted, 95).toFixed(2)),
    maxMs: Number(sorted[sorted.length - 1].toFixed(2)),
    jsHeapUsedMB: Number((metric('JSHeapUsedSize') / 2 ** 20).toFixed(1)),
    jsHeapTotalMB: Number((metric('JSHeapTotalSize') / 2 ** 20).toFixed(1)),
    domNodes: metric('Nodes'),
    editorStagesMsPerKeystroke: editor,
    browserCpuMsPerKeystroke: browser,
  };
  await page.close();
  console.log('typing benchmark', JSON.stringify(report));
  return report;
}

test('typing 200 characters into a one-block script, a 120-page script and a 400-page one, bare and tagged', async () => {
  const reports = [
    await typeAndTime(0, 'one block'),
    await typeAndTime(240, '120 pages'),
    await typeAndTime(730, '400 pages'),
    await typeAndTime(730, '400 pages, every scene tagged', true),
  ];
  mkdirSync('test-results', { recursive: true });
  writeFileSync('test-results/typing-benchmark.json', JSON.stringify(reports, null, 2));
  expect(reports.map((report) => report.keystrokes)).toEqual([200, 200, 200, 200]);
});
