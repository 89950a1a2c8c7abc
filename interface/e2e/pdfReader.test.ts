import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import type { ScriptDocument } from '../src/core/scriptTypes';
import { openApp, openWorkspace, type RunningApp } from './support/browser';

// harbour.pdf is `quillane convert harbour.fountain harbour.pdf`; harbour-scan.pdf is its first script
// page through Ghostscript's pdfimage24 at 300 dpi: an image only, no font.
const fixtures = join(import.meta.dirname, 'fixtures');
const root = join(import.meta.dirname, '..', '..');
const corpus = join(root, 'core', 'tests', 'corpus', 'screenplain-tests');
const cli = process.env.QUILLANE_CLI ?? join(root, 'build', 'bin', 'quillane');

interface Read {
  result: { document: ScriptDocument; kind: string } | { error: string };
  progress: [number, number][];
}

async function readInBrowser(page: Page, file: string): Promise<Read> {
  const path = file.includes('/') ? file : join(fixtures, file);
  const bytes = [...readFileSync(path)];
  return page.evaluate(
    async ({ name, data }) => {
      const progress: [number, number][] = [];
      const result = await window.__quillaneReadPdf!(name, new Uint8Array(data), 'feature', (index, count) =>
        progress.push([index, count]),
      );
      return { result, progress };
    },
    { name: path.split('/').at(-1)!, data: bytes },
  );
}

const kept = new Set(['scene_heading', 'character', 'parenthetical', 'dialogue', 'transition', 'action']);
function elements(document: ScriptDocument): string[] {
  return document.blocks
    .filter((block) => kept.has(block.type))
    .map((block) => [block.type, block.text.replace(/\s+/g, ' ').trim(), block.extension ?? '', block.sceneNumber ?? ''].join('|'));
}

// As the cli's comparison reads them: a speech with a blank line in it is one Fountain block but two
// printed paragraphs, and Fountain takes FADE IN: for a transition where the page has it as action.
function sourceElements(document: ScriptDocument): string[] {
  const out: string[] = [];
  for (const element of elements(document)) {
    const [type, text, extension, number] = element.split('|');
    const last = out.at(-1);
    if (type === 'dialogue' && last?.startsWith('dialogue|')) out[out.length - 1] = `${last.split('|').slice(0, 2).join('|')} ${text}||`;
    else out.push([type === 'transition' && /^FADE IN:?$/.test(text) ? 'action' : type, text, extension, number].join('|'));
  }
  return out;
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

  test.each(['dialogue-with-blank-line', 'indentation', 'scene-numbers', 'title-page'])(
    'corpus %s.pdf gives the elements and title page of its Fountain source, as the cli does',
    async (name) => {
      const { page, errors } = await openWorkspace(app);
      const read = await readInBrowser(page, join(corpus, `${name}.pdf`));
      execFileSync(cli, ['convert', join(corpus, `${name}.fountain`), join(work, `${name}.source.json`)]);
      execFileSync(cli, ['convert', join(corpus, `${name}.pdf`), join(work, `${name}.json`), '--ocr'], { stdio: 'ignore' });
      const source = JSON.parse(readFileSync(join(work, `${name}.source.json`), 'utf8')) as ScriptDocument;
      const native = JSON.parse(readFileSync(join(work, `${name}.json`), 'utf8')) as ScriptDocument;

      const document = documentOf(read);
      expect(sourceElements(document)).toEqual(sourceElements(source));
      expect(elements(document)).toEqual(elements(native));
      // The browser's OCR engine is a different build from the machine's: it may split a word at its
      // punctuation ("your .email"), so text read by OCR is compared without its spaces.
      const byOcr = read.progress.length > 0;
      const comparable = (titlePage: ScriptDocument['titlePage']) =>
        byOcr ? JSON.parse(JSON.stringify(titlePage).replace(/ /g, '')) : titlePage;
      expect(comparable(document.titlePage)).toEqual(comparable(source.titlePage));
      expect(errors).toEqual([]);
    },
    120_000,
  );

  test('two speeches side by side end with a sentence, not an error', async () => {
    const { page, errors } = await openWorkspace(app);
    const read = await readInBrowser(page, join(corpus, 'dual-dialogue.pdf'));
    expect(read.result).toEqual({ error: expect.stringMatching(/^Could not open dual-dialogue\.pdf: This PDF has no text to read\./) });
    expect(errors).toEqual([]);
  }, 120_000);

  test('hostile PDFs end with the plain failure: a 40,000-point page, a stream bomb, a locked and a truncated file', async () => {
    const { page, errors } = await openWorkspace(app);
    execFileSync('node', [join(root, 'cli', 'tests', 'hostile_pdfs.mjs'), work]);
    execFileSync('qpdf', ['--encrypt', 'secret', 'secret', '256', '--', join(fixtures, 'harbour.pdf'), join(work, 'locked.pdf')]);
    execFileSync(cli, ['convert', join(root, 'core', 'bench', 'fixtures', 'long-night.fountain'), join(work, 'long.pdf')]);
    writeFileSync(join(work, 'truncated.pdf'), readFileSync(join(work, 'long.pdf')).subarray(0, 20_000));

    const generic = (name: string) => ({ error: `Could not open ${name}. If it's a script, try exporting it as PDF, Final Draft or Word.` });
    for (const name of ['stream-bomb.pdf', 'locked.pdf', 'truncated.pdf'])
      expect((await readInBrowser(page, join(work, name))).result, name).toEqual(generic(name));
    // Rendered within the pixel cap, the page's one line is too small to read.
    expect((await readInBrowser(page, join(work, 'huge-page.pdf'))).result).toEqual({
      error: expect.stringMatching(/^Could not open huge-page\.pdf: This PDF has no text to read\./),
    });
    expect(errors).toEqual([]);
  }, 300_000);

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
