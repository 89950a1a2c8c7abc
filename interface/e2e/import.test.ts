import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, openWorkspace, type RunningApp } from './support/browser';

const imports = join(import.meta.dirname, '..', '..', 'core', 'tests', 'fixtures', 'import');
const general = (name: string) => `Could not open ${name}. If it's a script, try exporting it as PDF, Final Draft or Word.`;

// Drags the file over the window (the overlay shows), then lets go of it.
async function dragOver(page: Page, name: string, bytes: Buffer): Promise<void> {
  await page.evaluate(
    ({ name, data }) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], name));
      (window as unknown as { heldDrop: DataTransfer }).heldDrop = transfer;
      document.body.dispatchEvent(new DragEvent('dragenter', { dataTransfer: transfer, bubbles: true }));
      document.body.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    },
    { name, data: bytes.toString('base64') },
  );
}

async function letGo(page: Page): Promise<void> {
  await page.evaluate(() => {
    const transfer = (window as unknown as { heldDrop: DataTransfer }).heldDrop;
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  });
}

const documentVersion = (page: Page) => page.evaluate(() => window.__quillaneWorkspace!.version('document'));
const firstBlocks = (page: Page) => page.$$eval('.script-page > p', (blocks) => blocks.slice(0, 3).map((block) => block.textContent));

describe('opening other programs\' scripts', () => {
  let app: RunningApp;
  let hostile: string;

  beforeAll(async () => {
    app = await openApp();
    hostile = mkdtempSync(join(tmpdir(), 'quillane-hostile-'));
    execFileSync(process.execPath, [join(import.meta.dirname, '..', '..', 'cli', 'tests', 'hostile_packages.mjs'), hostile]);
  });
  afterAll(async () => {
    await app?.close();
    if (hostile) rmSync(hostile, { recursive: true, force: true });
  });

  test('a Word file dropped on the window shows the overlay, then opens with its notice; Undo puts back what was there', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    const before = await firstBlocks(page);
    await dragOver(page, 'scene.docx', readFileSync(join(imports, 'scene.docx')));
    await page.getByTestId('drop-overlay').waitFor();
    expect(await page.$$eval('[data-testid="drop-overlay"] p', (lines) => lines.map((line) => line.textContent))).toEqual([
      'Drop a script to open it',
      'PDF, Final Draft, Fountain, Word, RTF, Fade In, Highland, Celtx or plain text',
    ]);
    await letGo(page);
    await expect
      .poll(() => page.getByTestId('toast-message').textContent())
      .toBe('Opened scene.docx (Word, 1 scene). Elements were read from the page layout, so give it a quick look. Undo puts back what you had.');
    expect(await page.getByTestId('drop-overlay').count()).toBe(0);
    await expect.poll(() => firstBlocks(page)).toEqual(['INT. KITCHEN - NIGHT', 'Rain hammers the window.', 'LENA']);
    expect(await page.getByTestId('reading-status').count()).toBe(0);

    await page.getByTestId('toast').getByRole('button', { name: 'Undo' }).click();
    await expect.poll(() => firstBlocks(page)).toEqual(before);
    expect(errors).toEqual([]);
    await page.close();
  });

  test('a refused file and each hostile file give their sentence, the open document staying as it was', async () => {
    const { page, errors } = await openWorkspace(app);
    writeFileSync(join(hostile, 'old.doc'), 'INT. HOUSE - DAY\n\nHello.\n');
    const rows: [string, string][] = [
      ['old.doc', 'Could not open old.doc: This is an older Word file. Open it in Word or Pages and save it as .docx, then open that here.'],
      ['bomb.docx', 'Could not open bomb.docx: That file is too large to be a script.'],
      ['many.zip', 'Could not open many.zip: That file is too large to be a script.'],
      // fflate refuses a directory whose sizes run past the file, before anything is unpacked.
      ['lying.docx', "Could not open lying.docx: That file looks damaged: it couldn't be unpacked."],
      ['deep.docx', general('deep.docx')],
      ['deep.rtf', general('deep.rtf')],
    ];
    const version = await documentVersion(page);
    const blocks = await firstBlocks(page);
    const took: string[] = [];
    for (const [name, sentence] of rows) {
      // By its path: the browser reads the file itself, as from the file chooser.
      const started = Date.now();
      await page.getByTestId('open-file').setInputFiles(join(hostile, name));
      await expect.poll(() => page.getByTestId('notice-text').textContent(), { timeout: 20_000 }).toBe(sentence);
      took.push(`${name} ${Date.now() - started} ms`);
      expect(await documentVersion(page), name).toBe(version);
      await page.getByTestId('notice-text').evaluate(() => window.dispatchEvent(new CustomEvent('quillane:notice', { detail: '' })));
    }
    console.log(`Refused in Chromium: ${took.join(', ')}`);
    expect(await firstBlocks(page)).toEqual(blocks);

    // Names that climb out of a package are names; braces in RTF binary data don't end groups.
    for (const [name, heading] of [['climbing.zip', 'INT. HOUSE - DAY'], ['bin-braces.rtf', 'INT. HOUSE - DAY']]) {
      await page.getByTestId('open-file').setInputFiles(join(hostile, name));
      await expect.poll(() => page.getByTestId('toast-message').textContent()).toMatch(new RegExp(`^Opened ${name.replace('.', '\\.')} `));
      await expect.poll(async () => (await firstBlocks(page))[0]).toBe(heading);
    }
    expect(errors).toEqual([]);
    await page.close();
  });

  test('a text PDF is read with its pages from the window\'s PDF reader', async () => {
    const { page, errors } = await openWorkspace(app);
    const buffer = readFileSync(join(import.meta.dirname, 'fixtures', 'harbour.pdf'));
    await page.getByTestId('open-file').setInputFiles({ name: 'harbour.pdf', mimeType: 'application/pdf', buffer });
    await expect
      .poll(() => page.getByTestId('toast-message').textContent(), { timeout: 20_000 })
      .toMatch(/^Opened harbour\.pdf \(PDF, \d+ scenes\)\. Elements were read from the page layout/);
    await expect.poll(() => page.getByTestId('project-title').inputValue()).toBe('THE LONG NIGHT');
    expect(errors).toEqual([]);
    await page.close();
  });
});
