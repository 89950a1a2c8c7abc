import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { newPage, openApp, type RunningApp } from './support/browser';
import { chooseMenu } from './support/workspace';

describe('the project in a plain browser', () => {
  let app: RunningApp;

  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  // A page on the app with its storage emptied first, as on a first start.
  async function freshPage(): Promise<{ page: Page; errors: string[] }> {
    const { page, errors } = await newPage(app);
    await page.goto(app.url);
    await page.evaluate(() => localStorage.clear());
    await page.reload();
    await expect.poll(() => page.getByTestId('project-title').inputValue()).toBe('The Last Round');
    return { page, errors };
  }

  async function typeTitle(page: Page, title: string) {
    await chooseMenu(page, 'File', 'Title Page…');
    await page.getByLabel('Title', { exact: true }).fill(title);
  }

  test('the script is still there after a reload, even one right after the last keystroke', async () => {
    const { page, errors } = await freshPage();
    await typeTitle(page, 'The Long Night');
    await page.screenshot({ path: 'test-results/title-page.png' });
    await expect.poll(() => page.getByTestId('save-status').textContent()).toBe('Saved just now');
    expect(await page.getByTestId('save-status').getAttribute('title')).toBe('Saved in this browser');
    await page.reload();
    await expect.poll(() => page.getByTestId('project-title').inputValue()).toBe('The Long Night');

    // Reloaded well inside the 400 ms wait: the write is flushed as the page goes.
    await typeTitle(page, 'Written As It Closed');
    await page.reload();
    await expect.poll(() => page.getByTestId('project-title').inputValue()).toBe('Written As It Closed');
    expect(errors).toEqual([]);
    await page.close();
  });

  test('a stored script that cannot be read is kept aside and reported once', async () => {
    const { page, errors } = await freshPage();
    await page.evaluate(() => localStorage.setItem('quillane.draft', '{"id":"doc_1","format":"feature","blocks":['));
    await page.reload();
    await expect
      .poll(() => page.getByTestId('notice-text').textContent())
      .toBe(
        "The saved script couldn't be read, so this window started without it. The unreadable copy is kept aside in this window's storage, unchanged.",
      );
    expect(await page.getByTestId('project-title').inputValue()).toBe('The Last Round');
    await page.screenshot({ path: 'test-results/kept-aside.png' });
    expect(await page.evaluate(() => localStorage.getItem('quillane.unreadable.draft'))).toBe(
      '{"id":"doc_1","format":"feature","blocks":[',
    );

    await typeTitle(page, 'Starting Over');
    await expect.poll(() => page.getByTestId('save-status').textContent()).toBe('Saved just now');
    await page.reload();
    await expect.poll(() => page.getByTestId('project-title').inputValue()).toBe('Starting Over');
    expect(await page.getByTestId('notice-bar').count()).toBe(0);
    expect(await page.evaluate(() => localStorage.getItem('quillane.unreadable.draft'))).toBe(
      '{"id":"doc_1","format":"feature","blocks":[',
    );
    expect(errors).toEqual([]);
    await page.close();
  });

  test('opening a project file replaces the script, and Undo puts it back', async () => {
    const { page, errors } = await freshPage();
    const project = {
      app: 'quillane',
      version: 1,
      document: {
        id: 'doc_ferry',
        format: 'short',
        titlePage: { title: 'Night Ferry' },
        blocks: [{ id: 'b1', type: 'scene_heading', text: 'EXT. PIER - NIGHT' }],
      },
    };
    await page.getByTestId('open-file').setInputFiles({
      name: 'Night Ferry.quillane',
      mimeType: 'application/json',
      buffer: Buffer.from(JSON.stringify(project)),
    });
    await expect.poll(() => page.getByTestId('toast-message').textContent()).toBe('Opened Night Ferry.quillane.');
    expect(await page.getByTestId('project-title').inputValue()).toBe('Night Ferry');
    await page.getByTestId('toast').getByRole('button', { name: 'Undo' }).click();
    await expect.poll(() => page.getByTestId('project-title').inputValue()).toBe('The Last Round');
    expect(await page.getByTestId('toast').count()).toBe(0);

    await page.getByTestId('open-file').setInputFiles({
      name: 'broken.quillane',
      mimeType: 'application/json',
      buffer: Buffer.from('{"app":"other"}'),
    });
    await expect
      .poll(() => page.getByTestId('notice-text').textContent())
      .toBe('Could not open broken.quillane: Not a Quillane project file.');
    expect(errors).toEqual([]);
    await page.close();
  });

  test('a Fountain script opens onto the page, then the scene list and status follow; Undo puts back what was there', async () => {
    const { page, errors } = await freshPage();
    const fountain = ['INT. FERRY DECK - NIGHT', '', 'Rain.', '', 'EXT. PIER - DAWN', '', 'MARA', 'Late again.', ''].join('\n');
    await page.getByTestId('open-file').setInputFiles({ name: 'Ferry.fountain', mimeType: 'text/plain', buffer: Buffer.from(fountain) });
    await expect
      .poll(() => page.getByTestId('toast-message').textContent())
      .toBe('Opened Ferry.fountain (Fountain, 2 scenes). Undo puts back what you had.');
    await expect.poll(() => page.$$eval('.script-page > p', (blocks) => blocks.map((block) => block.textContent))).toEqual([
      'INT. FERRY DECK - NIGHT',
      'Rain.',
      'EXT. PIER - DAWN',
      'MARA',
      'Late again.',
    ]);
    await expect
      .poll(() => page.$$eval('.scene-navigator__heading', (headings) => headings.map((heading) => heading.textContent)))
      .toEqual(['INT. FERRY DECK - NIGHT', 'EXT. PIER - DAWN']);
    await page.getByTestId('toast').getByRole('button', { name: 'Undo' }).click();
    await expect.poll(() => page.$$eval('.script-page > p', (blocks) => blocks[0]?.textContent)).not.toBe('INT. FERRY DECK - NIGHT');
    expect(await page.$$eval('.scene-navigator__heading', (headings) => headings.map((heading) => heading.textContent))).not.toContain('EXT. PIER - DAWN');
    expect(errors).toEqual([]);
    await page.close();
  });

  test('a project file dropped on the window opens', async () => {
    const { page, errors } = await freshPage();
    await page.evaluate(() => {
      const project = {
        app: 'quillane',
        document: { id: 'doc_drop', format: 'feature', titlePage: { title: 'Dropped In' }, blocks: [] },
      };
      const transfer = new DataTransfer();
      transfer.items.add(new File([JSON.stringify(project)], 'Dropped In.quillane', { type: 'application/json' }));
      for (const type of ['dragover', 'drop']) {
        document.body.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }
    });
    await expect.poll(() => page.getByTestId('project-title').inputValue()).toBe('Dropped In');
    expect(await page.getByTestId('toast-message').textContent()).toBe('Opened Dropped In.quillane.');
    expect(errors).toEqual([]);
    await page.close();
  });

  test('New from Template starts the template with its toast', async () => {
    const { page, errors } = await freshPage();
    await chooseMenu(page, 'File', 'New from Template', 'Short film');
    await expect
      .poll(() => page.getByTestId('toast-message').textContent())
      .toBe('Started from the Short film template. Undo puts back what you had.');
    expect(await page.getByTestId('project-title').inputValue()).toBe('');
    expect(await page.getByTestId('project-title').getAttribute('placeholder')).toBe('Untitled');
    await page.screenshot({ path: 'test-results/new-from-template.png' });
    expect(errors).toEqual([]);
    await page.close();
  });
});
