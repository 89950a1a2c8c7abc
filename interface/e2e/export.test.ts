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

  test('a novel has no Final Draft export', async () => {
    const page = await app.context.newPage();
    await page.goto(app.url);
    await page.getByTestId('sidebar').waitFor();
    await page.evaluate(() => window.__quillaneWorkspace!.run('document.new', { format: 'novel' }));
    await page.getByRole('button', { name: 'File', exact: true }).first().click();
    await page.locator('.menu-list .menu-item--sub', { hasText: 'Export' }).first().hover();
    const item = page.locator('.menu-list [role^="menuitem"]').filter({ hasText: 'Final Draft (.fdx)…' }).last();
    expect(await item.getAttribute('aria-disabled')).toBe('true');
  });
});
