import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import type { ScriptDocument } from '../src/core/scriptTypes';
import { openApp, openWorkspace, type RunningApp } from './support/browser';

// harbour.pdf is `quillane convert harbour.fountain harbour.pdf`; harbour-scan.pdf is its first script
// page through Ghostscript's pdfimage24 at 300 dpi: an image only, no font.
const fixtures = join(import.meta.dirname, 'fixtures');
const cli = process.env.QUILLANE_CLI ?? join(import.meta.dirname, '..', '..', 'build', 'bin', 'quillane');

interface Read {
  result: { document: ScriptDocument; kind: string } | { error: string };
  progress: [number, number][];
}

async function readInBrowser(page: Page, file: string): Promise<Read> {
  const bytes = [...readFileSync(join(fixtures, file))];
  return page.evaluate(
    async ({ name, data }) => {
      const progress: [number, number][] = [];
      const result = await window.__quillaneReadPdf!(name, new Uint8Array(data), 'feature', (index, count) =>
        progress.push([index, count]),
      );
      return { result, progress };
    },
    { name: file, data: bytes },
  );
}

const kept = new Set(['scene_heading', 'character', 'parenthetical', 'dialogue', 'transition', 'action']);
function elements(document: ScriptDocument): string[] {
  return document.blocks
    .filter((block) => kept.has(block.type))
    .map((block) => [block.type, block.text.replace(/\s+/g, ' ').trim(), block.extension ?? '', block.sceneNumber ?? ''].join('|'));
}

function documentOf(read: Read): ScriptDocument {
  if ('error' in read.result) throw new Error(read.result.error);
  return read.result.document;
}

describe('reading a script from a PDF in the browser', () => {
  let app: RunningApp;
  let work: string;

  beforeAll(async () => {
    app = await openApp();
    work = mkdtempSync(join(tmpdir(), 'quillane-pdf-'));
  });
  afterAll(async () => {
    await app?.close();
    if (work) rmSync(work, { recursive: true, force: true });
  });

  test('a text PDF gives the document the cli reads from it, title page included', async () => {
    const { page, errors } = await openWorkspace(app);
    const read = await readInBrowser(page, 'harbour.pdf');
    execFileSync(cli, ['convert', join(fixtures, 'harbour.pdf'), join(work, 'harbour.json')]);
    const native = JSON.parse(readFileSync(join(work, 'harbour.json'), 'utf8')) as ScriptDocument;

    const document = documentOf(read);
    expect(read.progress).toEqual([]);
    expect(elements(document)).toEqual(elements(native));
    expect(document.titlePage).toEqual(native.titlePage);
    expect(document.titlePage.title).toBe('THE LONG NIGHT');
    expect(elements(document)).toContain('scene_heading|EXT. QUAYSIDE - CONTINUOUS||2');
    expect(elements(document)).toContain('character|MARKUS|O.S.|');
    expect(elements(document)).toContain('transition|CUT TO:||');
    expect(errors).toEqual([]);
  });

  test('a scanned page is read by OCR, with progress before the page and at the end', async () => {
    const { page, errors } = await openWorkspace(app);
    const read = await readInBrowser(page, 'harbour-scan.pdf');

    expect(read.progress).toEqual([
      [0, 1],
      [1, 1],
    ]);
    const shown = elements(documentOf(read));
    const ofType = (type: string) => shown.filter((element) => element.startsWith(`${type}|`));
    expect(ofType('scene_heading').map((heading) => heading.split('|')[1])).toEqual([
      // OCR may take the hyphen for a dash.
      expect.stringMatching(/^INT\. HARBOUR OFFICE [-–—] NIGHT\b/),
      expect.stringMatching(/^EXT\. QUAYSIDE [-–—] CONTINUOUS\b/),
    ]);
    expect(ofType('character').map((cue) => cue.split('|')[1])).toEqual(['LENA', 'MARKUS', 'LENA', 'MARKUS', 'LENA']);
    expect(ofType('transition')).toEqual(['transition|CUT TO:||']);
    expect(errors).toEqual([]);
  }, 120_000);

  test('a damaged PDF is refused with a sentence', async () => {
    const { page } = await openWorkspace(app);
    const bytes = readFileSync(join(fixtures, 'harbour.pdf')).subarray(0, 600);
    const result = await page.evaluate(
      (data) => window.__quillaneReadPdf!('cut.pdf', new Uint8Array(data), 'feature'),
      [...bytes],
    );
    expect(result).toEqual({ error: "Could not open cut.pdf. If it's a script, try exporting it as PDF, Final Draft or Word." });
  });
});
