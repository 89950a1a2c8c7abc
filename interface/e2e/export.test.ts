import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { openApp, openWorkspace, type RunningApp } from './support/browser';
import { chooseMenu, openFountain } from './support/workspace';

const script = `Title: Night: Shift

INT. HARBOUR - NIGHT

LENA
Over here.
`;

describe('exporting the script', () => {
  let app: RunningApp;

  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  test('File > Export offers Fountain, Final Draft and PDF downloads named by the title', async () => {
    const { page, errors } = await openWorkspace(app);
    await openFountain(page, script);

    const fountain = page.waitForEvent('download');
    await chooseMenu(page, 'File', 'Export', 'Fountain…');
    const fountainFile = await fountain;
    expect(fountainFile.suggestedFilename()).toBe('Night  Shift.fountain');
    expect(readFileSync(await fountainFile.path(), 'utf8')).toBe('Title: Night: Shift\n\nINT. HARBOUR - NIGHT\n\nLENA\nOver here.\n');

    const fdx = page.waitForEvent('download');
    await chooseMenu(page, 'File', 'Export', 'Final Draft (.fdx)…');
    const fdxFile = await fdx;
    expect(fdxFile.suggestedFilename()).toBe('Night  Shift.fdx');
    expect(readFileSync(await fdxFile.path(), 'utf8')).toContain('<Paragraph Type="Character"><Text>LENA</Text></Paragraph>');

    const pdf = page.waitForEvent('download');
    await chooseMenu(page, 'File', 'Export', 'PDF…');
    const pdfFile = await pdf;
    expect(pdfFile.suggestedFilename()).toBe('Night  Shift.pdf');
    const bytes = readFileSync(await pdfFile.path());
    expect(bytes.subarray(0, 5).toString('latin1')).toBe('%PDF-');
    // The title page and one page of script.
    expect(bytes.toString('latin1').match(/\/Type\s*\/Page\b/g)).toHaveLength(2);
    expect(errors).toEqual([]);
  });

  test('the export panel puts a watermark on the PDF, offers the open revision\'s pages, and the other formats', async () => {
    const { page, errors } = await openWorkspace(app);
    await openFountain(page, script);
    await page.getByTestId('export-button').click();
    const panel = page.getByTestId('export-panel');
    const button = (name: string) => panel.getByRole('button', { name, exact: true });
    expect(await panel.getByPlaceholder('e.g. COPY FOR J. SMITH').count()).toBe(1);
    expect(await button('PDF, revised pages only').isDisabled()).toBe(true);
    expect(await button('PDF, revised pages only').getAttribute('title')).toBe('Only the pages carrying the current revision color');
    expect(await button('Final Draft (.fdx)').getAttribute('title')).toBe('Final Draft, with scene numbers and revision marks');
    expect(await button('Fountain').getAttribute('title')).toBe('Fountain plain-text screenplay');

    await panel.getByLabel('Watermark (optional)').fill('  COPY FOR J. SMITH ');
    const download = page.waitForEvent('download');
    await button('PDF').click();
    const file = await download;
    expect(file.suggestedFilename()).toBe('Night  Shift.pdf');
    const text = execFileSync('pdftotext', [await file.path(), '-'], { encoding: 'utf8' });
    // The watermark is drawn on the slant, so its letters come out with breaks between them.
    const unspaced = (pdf: string) => pdf.replace(/\s+/g, '');
    expect(unspaced(text)).toContain('COPYFORJ.SMITH');
    await panel.waitFor({ state: 'detached' });

    // Under an open revision the panel exports that colour's pages, keeping the watermark typed before.
    await page.evaluate(() => window.__quillaneWorkspace!.run('revisions.start', {}));
    await page.locator('.script-page > p', { hasText: 'Over here.' }).click();
    await page.keyboard.press('End');
    await page.keyboard.type(' Now.');
    await page.getByTestId('export-button').click();
    await expect.poll(() => button('PDF, Blue pages only').isEnabled()).toBe(true);
    expect(await panel.getByLabel('Watermark (optional)').inputValue()).toBe('  COPY FOR J. SMITH ');
    const revised = page.waitForEvent('download');
    await button('PDF, Blue pages only').click();
    const revisedFile = await revised;
    expect(revisedFile.suggestedFilename()).toBe('Night  Shift - Blue pages.pdf');
    const revisedText = execFileSync('pdftotext', [await revisedFile.path(), '-'], { encoding: 'utf8' });
    expect(revisedText).toContain('Over here. Now.');
    expect(unspaced(revisedText)).toContain('COPYFORJ.SMITH');

    await page.getByTestId('export-button').click();
    const fountain = page.waitForEvent('download');
    await button('Fountain').click();
    expect((await fountain).suggestedFilename()).toBe('Night  Shift.fountain');
    expect(errors).toEqual([]);
  });

  test('a novel has no Final Draft export', async () => {
    const page = await app.context.newPage();
    await page.goto(app.url);
    await page.getByTestId('sidebar').waitFor();
    await page.evaluate(() => window.__quillaneWorkspace!.run('document.new', { format: 'novel' }));
    await page.getByTestId('menu-bar').getByRole('menuitem', { name: 'File', exact: true }).click();
    await page.locator('.menu-list .menu-item--sub', { hasText: 'Export' }).first().hover();
    const item = page.locator('.menu-list [role^="menuitem"]').filter({ hasText: 'Final Draft (.fdx)…' }).last();
    expect(await item.getAttribute('aria-disabled')).toBe('true');
    await page.keyboard.press('Escape');
    await page.getByTestId('export-button').click();
    const fdx = page.getByTestId('export-panel').getByRole('button', { name: 'Final Draft (.fdx)', exact: true });
    expect(await fdx.isDisabled()).toBe(true);
    expect(await fdx.getAttribute('title')).toBe('Final Draft files hold screenplays only');
  });
});
