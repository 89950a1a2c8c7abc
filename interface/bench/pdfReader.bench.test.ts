import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { openApp, openWorkspace, type RunningApp } from '../e2e/support/browser';

// A titled 120-page feature written by our own PDF writer, and ten of its pages turned into images by
// Ghostscript (no font left): each read from its bytes to the document in a fresh page, so pdf.js
// (and for the scan the OCR engine) starts inside the measured time.
const root = join(import.meta.dirname, '..', '..');
const cli = process.env.QUILLANE_CLI ?? join(root, 'build', 'bin', 'quillane');

let app: RunningApp;
let work: string;
beforeAll(async () => {
  app = await openApp();
  work = mkdtempSync(join(tmpdir(), 'quillane-pdf-bench-'));
  const script = ['Title: The Harbour Pass', 'Author: Ann Lee', ''];
  for (let scene = 1; scene <= 355; scene++) {
    script.push(`INT. ROOM ${scene} - NIGHT #${scene}#`, '', `The rain hammers the window of room ${scene}. A car alarm starts and stops.`, '');
    for (let turn = 0; turn < 3; turn++) script.push(turn % 2 ? 'MARKUS' : 'LENA', `Something small in room ${scene}, right at the start.`, '');
  }
  writeFileSync(join(work, 'big.fountain'), script.join('\n'));
  execFileSync(cli, ['convert', join(work, 'big.fountain'), join(work, 'big.pdf')]);
  execFileSync('gs', ['-q', '-dNOPAUSE', '-dBATCH', '-dSAFER', '-dFirstPage=1', '-dLastPage=10', '-sDEVICE=pdfimage24', '-r150',
    `-sOutputFile=${join(work, 'scan.pdf')}`, join(work, 'big.pdf')]);
});
afterAll(async () => {
  await app?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

// Milliseconds from the bytes to the document, and to the first progress report.
async function read(page: Page, file: string): Promise<{ total: number; firstProgress: number; blocks: number }> {
  const bytes = [...readFileSync(join(work, file))];
  return page.evaluate(
    async ({ name, data }) => {
      const start = performance.now();
      let firstProgress = 0;
      const result = await window.__quillaneReadPdf!(name, new Uint8Array(data), 'feature', () => {
        firstProgress ||= performance.now() - start;
      });
      if ('error' in result) throw new Error(result.error);
      return { total: performance.now() - start, firstProgress, blocks: result.document.blocks.length };
    },
    { name: file, data: bytes },
  );
}

function median(runs: number[]): number {
  const sorted = [...runs].sort((a, b) => a - b);
  return Number(sorted[Math.floor(sorted.length / 2)].toFixed(1));
}

test('a 120-page text PDF and a 10-page scan, from their bytes to the document', async () => {
  const text: number[] = [];
  for (let run = 0; run < 7; run++) {
    const { page } = await openWorkspace(app, { fresh: true });
    const { total, blocks } = await read(page, 'big.pdf');
    expect(blocks).toBeGreaterThan(1000);
    text.push(total);
  }
  const scan: number[] = [];
  const firstProgress: number[] = [];
  for (let run = 0; run < 3; run++) {
    const { page } = await openWorkspace(app, { fresh: true });
    const { total, firstProgress: first } = await read(page, 'scan.pdf');
    scan.push(total);
    firstProgress.push(first);
  }
  const report = {
    textPdfMs: median(text),
    textPdfRuns: text.map((ms) => Math.round(ms)),
    scanMs: median(scan),
    scanFirstProgressMs: median(firstProgress),
    scanRuns: scan.map((ms) => Math.round(ms)),
  };
  console.log('pdf reader benchmark', JSON.stringify(report));
  mkdirSync('test-results', { recursive: true });
  writeFileSync('test-results/pdf-reader-benchmark.json', JSON.stringify([report], null, 2));
});
