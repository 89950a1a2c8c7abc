import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, type RunningApp } from './support/browser';
import { openEmptyScript, selectedText, shownBlocks } from './support/scriptPage';

// A small speller in place of the English dictionary, installed where the app keeps its speller.
async function installSpeller(page: Page): Promise<void> {
  await page.evaluate(() => {
    const words = new Set(['slowly', 'the', 'door', 'opens', 'ten', 'waits', 'here']);
    const corrections: Record<string, string[]> = { teh: ['ten', 'the'] };
    window.__quillaneSpelling!.install({ correct: (word) => words.has(word), suggest: (word) => corrections[word] ?? [] });
  });
}

const misses = (page: Page) => page.$$eval('.script-page .spelling-miss', (marks) => marks.map((mark) => mark.textContent));
const menuItems = (page: Page) => page.locator('.spelling-menu [role="menuitem"]').allTextContents();
const storedDocument = (page: Page) =>
  page.evaluate(() => {
    const { document } = window.__quillaneWorkspace!.core.call('document.get', {});
    return { texts: document.blocks.map((block) => block.text), dictionary: document.dictionary ?? [] };
  });

describe('spelling on the page in Chromium', () => {
  let app: RunningApp;
  let page: Page;

  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });
  beforeEach(async () => {
    page = await app.context.newPage();
    await openEmptyScript(page, app.url);
    await installSpeller(page);
  });

  test('a typed slip is marked once the writer moves on; a right click offers corrections and one fixes it', async () => {
    await page.keyboard.type('Slowly teh');
    expect(await misses(page)).toEqual([]);
    await page.keyboard.type(' door opens.');
    expect(await misses(page)).toEqual(['teh']);

    await page.click('.spelling-miss', { button: 'right' });
    expect(await selectedText(page)).toBe('teh');
    expect(await menuItems(page)).toEqual(['the', 'ten', 'Add “teh” to this script\'s dictionary', 'Ignore for now']);
    await page.locator('.spelling-menu [role="menuitem"]', { hasText: /^the$/ }).click();

    expect(await page.locator('.spelling-menu').count()).toBe(0);
    expect(await shownBlocks(page)).toEqual([{ type: 'action', text: 'Slowly the door opens.' }]);
    expect(await misses(page)).toEqual([]);
    expect((await storedDocument(page)).texts).toEqual(['Slowly the door opens.']);
  });

  test('"Ignore for now" from the keyboard clears every mark of the word; a learned word goes into the script', async () => {
    await page.keyboard.type('Zorkk waits here. Zorkk waits. Blarg.');
    await page.keyboard.press('Home');
    expect(await misses(page)).toEqual(['Zorkk', 'Zorkk', 'Blarg']);

    // Escape and a click outside close the menu and leave the text alone.
    await page.click('.spelling-miss >> nth=0', { button: 'right' });
    expect(await menuItems(page)).toEqual(['No suggestions', 'Add “Zorkk” to this script\'s dictionary', 'Ignore for now']);
    await page.keyboard.press('Escape');
    expect(await page.locator('.spelling-menu').count()).toBe(0);
    await page.click('.spelling-miss >> nth=0', { button: 'right' });
    await page.click('[data-testid="hint-line"]');
    expect(await page.locator('.spelling-menu').count()).toBe(0);

    await page.click('.spelling-miss >> nth=0', { button: 'right' });
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    expect(await misses(page)).toEqual(['Blarg']);

    // The context-menu key opens the menu on the word holding the caret.
    await page.keyboard.press('End');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Shift+F10');
    expect(await selectedText(page)).toBe('Blarg');
    await page.getByRole('menuitem', { name: 'Add “Blarg” to this script\'s dictionary' }).click();
    await page.waitForFunction(() => document.querySelectorAll('.script-page .spelling-miss').length === 0);
    expect(await storedDocument(page)).toEqual({ texts: ['Zorkk waits here. Zorkk waits. Blarg.'], dictionary: ['blarg'] });
  });
});
