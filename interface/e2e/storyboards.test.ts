import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, openWorkspace, type RunningApp } from './support/browser';
import { openFountain } from './support/workspace';

const rooftop = 'EXT. ROOF - NIGHT\n\nMaya looks down.\n\nINT. STAIRWELL - NIGHT\n\nShe runs.\n';

// A 2 × 2 PNG.
const png = 'iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVR4nGP8z8DAwMDAxMDAwMDAAAANHQEDasKb6QAAAABJRU5ErkJggg==';
const base64 = (text: string) => Buffer.from(text).toString('base64');

interface Dropped {
  name: string;
  type: string;
  data: string;
}

/** Drops files on an element as the desktop does: a drop event carrying them. */
async function drop(page: Page, testId: string, files: Dropped[]): Promise<void> {
  const transfer = await page.evaluateHandle((list) => {
    const data = new DataTransfer();
    for (const file of list) {
      const bytes = Uint8Array.from(atob(file.data), (character) => character.charCodeAt(0));
      data.items.add(new File([bytes], file.name, { type: file.type }));
    }
    return data;
  }, files);
  await page.getByTestId(testId).dispatchEvent('drop', { dataTransfer: transfer });
}

async function showPlace(page: Page, view: string): Promise<void> {
  await page.locator(`[data-testid="sidebar"] button[data-view="${view}"]`).click();
}

describe('storyboards and the previs board in Chromium', () => {
  let app: RunningApp;
  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  test('two dropped PNGs become two panels of "animatic :04" that survive a reload; a text file adds nothing', async () => {
    const { page, errors } = await openWorkspace(app);
    await openFountain(page, rooftop);
    // Panels belong to scenes: the script they are drawn for is kept before the reload.
    await expect.poll(() => page.evaluate(() => localStorage.getItem('quillane.draft')?.includes('ROOF') ?? false)).toBe(true);
    await showPlace(page, 'storyboards');
    const summary = page.getByTestId('storyboard-summary');
    await expect.poll(() => summary.textContent()).toBe('0 panels · animatic :00');

    await drop(page, 'storyboard-board', [
      { name: 'one.png', type: 'image/png', data: png },
      { name: 'two.png', type: 'image/png', data: png },
    ]);
    await expect.poll(() => summary.textContent()).toBe('2 panels · animatic :04');
    await expect.poll(() => page.locator('[data-testid="panel"] img').count()).toBe(2);

    await drop(page, 'storyboard-board', [{ name: 'notes.txt', type: 'text/plain', data: base64('EXT. ROOF - NIGHT') }]);
    await expect.poll(() => page.getByTestId('notice-text').textContent()).toBe("notes.txt isn't an image, so it didn't become a panel.");
    expect(await summary.textContent()).toBe('2 panels · animatic :04');
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem('quillane.previs')!).media.length)).toBe(2);

    await page.reload();
    await page.getByTestId('sidebar').waitFor();
    await expect.poll(() => page.getByTestId('storyboard-summary').textContent()).toBe('2 panels · animatic :04');
    // The pictures come back from the media store, not just the records.
    await expect.poll(() => page.locator('[data-testid="panel"] img').evaluateAll((images) => images.map((image) => (image as HTMLImageElement).naturalWidth))).toEqual([2, 2]);

    await page.getByTestId('panel').first().getByRole('button', { name: 'Move later' }).click();
    await page.getByTestId('panel').nth(1).getByRole('button', { name: 'Delete' }).click();
    await expect.poll(() => summary.textContent()).toBe('1 panel · animatic :02');
    expect(errors).toEqual([]);
    await page.close();
  });

  test('an HTML file named lookbook.pdf gets no inline preview, only a download; a real PDF shows its first page', async () => {
    const { page, errors } = await openWorkspace(app);
    await showPlace(page, 'previs');
    await expect.poll(() => page.getByText('Nothing uploaded here yet.').count()).toBe(1);
    await page.getByLabel('Upload as').selectOption('lookbook');
    const pdf = '%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 100]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n';
    await drop(page, 'previs-drop', [
      { name: 'lookbook.pdf', type: 'text/html', data: base64('<html><body><script>window.parent.__pwned = true</script></body></html>') },
      { name: 'real.pdf', type: 'application/pdf', data: base64(pdf) },
    ]);
    const cards = page.getByTestId('media-card');
    await expect.poll(() => cards.count()).toBe(2);
    const fake = cards.filter({ hasText: 'lookbook.pdf' });
    await expect.poll(() => fake.locator('[data-preview]').getAttribute('data-preview')).toBe('download');
    expect(await fake.getByRole('button', { name: 'File · download' }).count()).toBe(1);
    expect(await fake.getByRole('combobox', { name: 'Category' }).inputValue()).toBe('lookbook');
    expect(await page.locator('iframe, object, embed').count()).toBe(0);
    await expect.poll(() => cards.filter({ hasText: 'real.pdf' }).getByTestId('pdf-page').count()).toBe(1);
    expect(await page.evaluate(() => (window as { __pwned?: boolean }).__pwned)).toBeUndefined();

    // The download carries a neutral type, so the web view never decides to show it.
    await page.evaluate(() => {
      const made = URL.createObjectURL;
      const types: string[] = [];
      (window as { __types?: string[] }).__types = types;
      URL.createObjectURL = (blob) => (types.push((blob as Blob).type), made(blob));
    });
    const [download] = await Promise.all([page.waitForEvent('download'), fake.getByRole('button', { name: 'File · download' }).click()]);
    expect(download.suggestedFilename()).toBe('lookbook.pdf');
    expect(await page.evaluate(() => (window as { __types?: string[] }).__types)).toEqual(['application/octet-stream']);

    await fake.getByRole('button', { name: 'Remove' }).click();
    await expect.poll(() => cards.count()).toBe(1);
    expect(errors).toEqual([]);
    await page.close();
  });
});
