import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { strFromU8, strToU8, unzipSync, zipSync } from 'fflate';
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, type RunningApp } from '../e2e/support/browser';
import { openEmptyScript } from '../e2e/support/scriptPage';
import { browserStages } from './browserStages';

// About 120 pages: 420 scenes of a heading, two lines of action and a short exchange, laid out as a
// screenplay is typed in a word processor.
const scenes = 420;
interface Line {
  text: string;
  /** Inches from the action margin. */
  indent: number;
  right?: boolean;
}
function sceneLines(scene: number): Line[] {
  return [
    { text: `INT. ROOM ${scene} - NIGHT`, indent: 0 },
    { text: 'The rain hammers the window. Somewhere below, a car alarm starts and stops, starts again, and gives up.', indent: 0 },
    { text: 'LENA', indent: 2.2 },
    { text: '(quietly)', indent: 1.6 },
    { text: 'I keep thinking we missed something, some small thing, right at the start of all this.', indent: 1 },
    { text: 'MARCUS (V.O.)', indent: 2.2 },
    { text: 'Not yet. Not while the tide is still out and the boats are still tied up.', indent: 1 },
    ...(scene % 10 === 0 ? [{ text: 'CUT TO:', indent: 4, right: true }] : []),
  ];
}
const lines = Array.from({ length: scenes }, (_, i) => sceneLines(i + 1)).flat();

const escapeXml = (text: string) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;');

function docx(): Uint8Array {
  const template = unzipSync(readFileSync(join(import.meta.dirname, '..', '..', 'core', 'tests', 'fixtures', 'import', 'scene.docx')));
  const body = lines
    .map((line) => {
      const properties = line.right ? '<w:jc w:val="right"/>' : `<w:ind w:left="${Math.round(line.indent * 1440)}"/>`;
      return `<w:p><w:pPr>${properties}</w:pPr><w:r><w:t xml:space="preserve">${escapeXml(line.text)}</w:t></w:r></w:p>`;
    })
    .join('');
  const document = strFromU8(template['word/document.xml']).replace(/<w:body>.*<w:sectPr\/>/s, `<w:body>${body}<w:sectPr/>`);
  return zipSync({ ...template, 'word/document.xml': strToU8(document) });
}

function rtf(): string {
  const body = lines.map((line) => (line.right ? `\\pard\\qr ${line.text}\\par` : `\\pard\\li${Math.round(line.indent * 1440)} ${line.text}\\par`));
  return `{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}}\n${body.join('\n')}\n}`;
}

function laidOutText(): string {
  const out: string[] = [];
  for (const line of lines) {
    const columns = line.right ? 60 - line.text.length : 15 + Math.round(line.indent * 10);
    if (line.indent === 0 || line.text === 'LENA' || line.text.startsWith('MARCUS') || line.right) out.push('');
    out.push(`${' '.repeat(columns)}${line.text}`);
  }
  return `${out.join('\n')}\n`;
}

let app: RunningApp;
let work: string;
beforeAll(async () => {
  app = await openApp();
  work = mkdtempSync(join(tmpdir(), 'quillane-import-bench-'));
  writeFileSync(join(work, 'Night.docx'), docx());
  writeFileSync(join(work, 'Night.rtf'), rtf());
  writeFileSync(join(work, 'Night.txt'), laidOutText());
});
afterAll(async () => {
  await app?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

// Timed in the page: from the file input's change to the opened document in the workspace.
async function timeOpening(page: Page, file: string): Promise<{ ms: number; notice: string }> {
  await page.evaluate(() => {
    const timing = { start: 0, opened: 0 };
    (window as unknown as { __reading: typeof timing }).__reading = timing;
    const store = window.__quillaneWorkspace!;
    let version = -1;
    const onChange = () => {
      timing.start = performance.now();
      version = store.version('document');
      document.removeEventListener('change', onChange, true);
    };
    document.addEventListener('change', onChange, true);
    const watch = () => {
      if (timing.start > 0 && store.version('document') !== version) timing.opened = performance.now();
      else requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
  await page.getByTestId('open-file').setInputFiles(file);
  await page.waitForFunction(() => (window as unknown as { __reading: { opened: number } }).__reading.opened > 0, null, { timeout: 120_000 });
  const timing = await page.evaluate(() => (window as unknown as { __reading: { start: number; opened: number } }).__reading);
  const notice = (await page.getByTestId('toast-message').textContent()) ?? '';
  return { ms: Math.round(timing.opened - timing.start), notice };
}

test('reading a 120-page Word, RTF and laid-out text script, from the chosen file to the opened notice', async () => {
  const reports: Record<string, unknown>[] = [];
  for (const name of ['Night.docx', 'Night.rtf', 'Night.txt']) {
    // The first file of a window starts the reading worker and its core; later ones find it ready.
    const page = await app.context.newPage();
    await openEmptyScript(page, app.url);
    const runs: number[] = [];
    let notice = '';
    for (let run = 0; run < 4; run++) {
      const opened = await timeOpening(page, join(work, name));
      runs.push(opened.ms);
      notice = opened.notice;
    }
    // One more, untimed, under a trace of the window's CPU time by stage (the worker's is apart).
    const cpu = await browserStages(await app.context.newCDPSession(page), 1, async () => {
      await timeOpening(page, join(work, name));
    });
    await page.waitForSelector('.page-start', { state: 'attached', timeout: 120_000 });
    const pages = await page.$$eval('.page-start', (markers) => markers.length + 1);
    await page.close();
    const warm = runs.slice(1).sort((a, b) => a - b);
    reports.push({ file: name, read: notice.match(/\((.*?)\)/)?.[1] ?? '', pages, firstMs: runs[0], warmMedianMs: warm[1], runsMs: runs, windowCpuMs: cpu });
  }
  console.log('import benchmark', JSON.stringify(reports));
  mkdirSync('test-results', { recursive: true });
  writeFileSync('test-results/import-benchmark.json', JSON.stringify(reports, null, 2));
  expect(reports.map((report) => report.read)).toEqual([`Word, ${scenes} scenes`, `RTF, ${scenes} scenes`, `plain text, ${scenes} scenes`]);
});
