import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { newPage, openApp, type RunningApp } from './support/browser';
import {
  activeType,
  editorCommand,
  notices,
  openEmptyScript,
  pasteHtml,
  recordNotices,
  selectedText,
  shownBlocks,
} from './support/scriptPage';

// Every script here is typed with the keyboard, as a writer would.
describe('the script editor in Chromium', () => {
  let app: RunningApp;
  let page: Page;
  let errors: string[];

  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });
  beforeEach(async () => {
    ({ page, errors } = await newPage(app));
    await openEmptyScript(page, app.url);
    await recordNotices(page);
  });

  /** From an empty action: LENA says "Hi.", MARCUS says "Hello.". */
  async function typeTwoSpeakers() {
    await page.keyboard.press('Tab');
    await page.keyboard.type('LENA');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Hi.');
    await page.keyboard.press('Enter');
    await page.keyboard.type('MARCUS');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Hello.');
  }

  test('Tab on an empty action gives character then parenthetical; Shift-Tab twice goes back to action', async () => {
    expect(await activeType(page)).toBe('action');
    await page.keyboard.press('Tab');
    expect(await activeType(page)).toBe('character');
    await page.keyboard.press('Tab');
    expect(await activeType(page)).toBe('parenthetical');
    expect(await shownBlocks(page)).toEqual([{ type: 'parenthetical', text: '()' }]);
    // ")" typed before the closing parenthesis steps over it.
    await page.keyboard.type('beat)');
    expect(await shownBlocks(page)).toEqual([{ type: 'parenthetical', text: '(beat)' }]);
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Shift+Tab');
    expect(await activeType(page)).toBe('character');
    await page.keyboard.press('Shift+Tab');
    expect(await shownBlocks(page)).toEqual([{ type: 'action', text: '' }]);
    expect(await page.getByTestId('hint-line').textContent()).toBe(
      'Action · Tab for Character · Enter for Action · Ctrl+D dual dialogue',
    );
    expect(errors).toEqual([]);
  });

  test('"LE" and Enter in a cue completes to LENA and starts an empty dialogue', async () => {
    await typeTwoSpeakers();
    await page.keyboard.press('Enter');
    // The offered LENA is typed over.
    await page.keyboard.type('LE');
    await page.waitForSelector('.completion-hint');
    expect(await page.textContent('.completion-hint')).toBe('Enter: LENA');
    await page.keyboard.press('Enter');
    const blocks = await shownBlocks(page);
    expect(blocks.slice(-2)).toEqual([
      { type: 'character', text: 'LENA' },
      { type: 'dialogue', text: '' },
    ]);
    expect(await activeType(page)).toBe('dialogue');
    expect(errors).toEqual([]);
  });

  test("Enter after LENA's dialogue, where MARCUS spoke before her, starts MARCUS selected", async () => {
    await typeTwoSpeakers();
    await page.keyboard.press('Enter');
    expect(await selectedText(page)).toBe('LENA');
    await page.keyboard.press('End');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Over here.');
    await page.keyboard.press('Enter');
    expect((await shownBlocks(page)).slice(-1)).toEqual([{ type: 'character', text: 'MARCUS' }]);
    expect(await selectedText(page)).toBe('MARCUS');
    expect(errors).toEqual([]);
  });

  test('Enter on the offered other speaker keeps the name and starts the dialogue', async () => {
    await page.keyboard.press('Tab');
    await page.keyboard.type('LENA');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Hi.');
    await page.keyboard.press('Enter');
    await page.keyboard.type('MARCUS');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Please.');
    await page.keyboard.press('Enter');
    await expect.poll(() => selectedText(page)).toBe('LENA');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Fine.');
    await expect.poll(async () => (await shownBlocks(page)).slice(-2)).toEqual([
      { type: 'character', text: 'LENA' },
      { type: 'dialogue', text: 'Fine.' },
    ]);
    expect(errors).toEqual([]);
  });

  test('Mod-4 on a dialogue reading "hello" gives "(hello)", and Mod-5 gives "hello" back', async () => {
    await page.keyboard.press('Tab');
    await page.keyboard.type('LENA');
    await page.keyboard.press('Enter');
    await page.keyboard.type('hello');
    await page.keyboard.press('Control+4');
    expect((await shownBlocks(page)).slice(-1)).toEqual([{ type: 'parenthetical', text: '(hello)' }]);
    await page.keyboard.press('Control+5');
    expect((await shownBlocks(page)).slice(-1)).toEqual([{ type: 'dialogue', text: 'hello' }]);
    expect(errors).toEqual([]);
  });

  test('"LENA: Over here." and Enter in an action make a cue, the dialogue and an empty action with the caret', async () => {
    await page.keyboard.type('LENA: Over here.');
    await page.keyboard.press('Enter');
    expect(await shownBlocks(page)).toEqual([
      { type: 'character', text: 'LENA' },
      { type: 'dialogue', text: 'Over here.' },
      { type: 'action', text: '' },
    ]);
    expect(await activeType(page)).toBe('action');
    await page.keyboard.type('She waves.');
    expect((await shownBlocks(page)).slice(-1)).toEqual([{ type: 'action', text: 'She waves.' }]);
    expect(errors).toEqual([]);
  });

  test('two keystrokes within a second undo together, and redo brings them back', async () => {
    await page.keyboard.type('Start');
    await page.waitForTimeout(1100);
    await page.keyboard.type('xy');
    await page.keyboard.press('Control+Z');
    expect(await shownBlocks(page)).toEqual([{ type: 'action', text: 'Start' }]);
    await page.keyboard.press('Control+Shift+Z');
    expect(await shownBlocks(page)).toEqual([{ type: 'action', text: 'Startxy' }]);
    expect(errors).toEqual([]);
  });

  test('find "lena" with whole words counts only the name; replace all puts "$&" in literally', async () => {
    await page.keyboard.type('Lena meets Helena. lena_x waits. LENA!');
    await editorCommand(page, { cmd: 'find', replace: true });
    const query = page.getByLabel('Find', { exact: true });
    await expect.poll(() => query.evaluate((input) => input === document.activeElement)).toBe(true);
    await page.keyboard.type('lena');
    await expect.poll(() => page.getByTestId('find-count').textContent()).toBe('4 matches');
    await page.getByLabel('Whole words').check();
    await expect.poll(() => page.getByTestId('find-count').textContent()).toBe('2 matches');
    await page.getByLabel('Replace with').click();
    await page.keyboard.type('$&');
    await page.getByRole('button', { name: 'Replace all' }).click();
    await expect.poll(() => shownBlocks(page)).toEqual([{ type: 'action', text: '$& meets Helena. lena_x waits. $&!' }]);
    expect(await notices(page)).toEqual(['Replaced 2 matches.']);
    await expect.poll(() => page.getByTestId('find-count').textContent()).toBe('No matches');
    expect(errors).toEqual([]);
  });

  test('Use Selection for Find, Escape and Mod-G go to the next match of the last query; in focus mode Escape in the find bar closes only the bar', async () => {
    await page.keyboard.type('Lena met lena.');
    // Selected from its end: a caret at the very start this soon after the page took the focus looks
    // to ProseMirror like the browser's reset of the selection, which it undoes.
    for (let i = 0; i < 10; i++) await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Shift+Home');
    // The editor hears of a selection made by keys once the browser reports it.
    await expect.poll(() => selectedText(page)).toBe('Lena');
    await page.waitForTimeout(100);
    await editorCommand(page, { cmd: 'find-selection' });
    const query = page.getByLabel('Find', { exact: true });
    await expect.poll(() => query.evaluate((input) => input === document.activeElement)).toBe(true);
    expect(await query.inputValue()).toBe('Lena');
    await page.keyboard.press('Escape');
    await expect.poll(() => page.getByTestId('find-bar').count()).toBe(0);
    await page.keyboard.press('Control+G');
    await expect.poll(() => selectedText(page)).toBe('lena');
    await page.keyboard.press('Control+G');
    await expect.poll(() => selectedText(page)).toBe('Lena');
    await page.keyboard.press('Control+Shift+G');
    await expect.poll(() => selectedText(page)).toBe('lena');

    await page.keyboard.press('Control+Shift+F');
    await expect.poll(() => page.getByTestId('sidebar').isVisible()).toBe(false);
    await page.keyboard.press('Control+F');
    await expect.poll(() => query.evaluate((input) => input === document.activeElement)).toBe(true);
    await page.keyboard.press('Escape');
    await expect.poll(() => page.getByTestId('find-bar').count()).toBe(0);
    expect(await page.getByTestId('sidebar').isVisible()).toBe(false);
    await page.keyboard.press('Escape');
    await expect.poll(() => page.getByTestId('sidebar').isVisible()).toBe(true);
    expect(errors).toEqual([]);
  });

  test('pasted paragraphs keep a known type; an unknown or missing type becomes action', async () => {
    await pasteHtml(page, '<p data-type="character">LENA</p><p data-type="villain">Boo.</p><p>Plain.</p>');
    expect(await shownBlocks(page)).toEqual([
      { type: 'character', text: 'LENA' },
      { type: 'action', text: 'Boo.' },
      { type: 'action', text: 'Plain.' },
    ]);
    // Plain text pasted into an empty cue stays a cue.
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab');
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/plain', 'MARCUS');
      document.querySelector('.script-page')!.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    expect((await shownBlocks(page)).slice(-1)).toEqual([{ type: 'character', text: 'MARCUS' }]);
    expect(errors).toEqual([]);
  });

  test('Mod-D makes the second speech dual with a DUAL badge, and the badge turns it off again', async () => {
    await typeTwoSpeakers();
    await page.keyboard.press('Control+D');
    const badge = page.locator('.dual-badge');
    await badge.waitFor();
    expect(await badge.getAttribute('title')).toBe('Dual dialogue (Ctrl+D)');
    expect(await page.locator('.in-dual').count()).toBe(4);
    await badge.click();
    await expect.poll(() => page.locator('.dual-badge').count()).toBe(0);
    expect(await page.locator('.in-dual').count()).toBe(0);
    expect(errors).toEqual([]);
  });

  test('the first block of each later page carries a page-start marker once the typing pauses', async () => {
    const action = '<p data-type="action">A line of action that fills a little of the page and then some more.</p>';
    await pasteHtml(page, action.repeat(40));
    const marker = page.locator('.page-start').first();
    await marker.waitFor({ timeout: 10_000 });
    expect(await marker.getAttribute('title')).toBe('Page 2 starts here');
    expect(errors).toEqual([]);
  });

  test('notes and spelling while typing show disabled with what they will do until their work is there; Tag… is live', async () => {
    await page.keyboard.type('Lena waits.');
    await page.keyboard.press('Shift+Home');
    await expect.poll(() => selectedText(page)).toBe('Lena waits.');
    const bar = page.getByTestId('element-bar');
    const note = bar.getByRole('button', { name: 'Note', exact: true });
    await expect.poll(() => note.isDisabled()).toBe(true);
    expect(await note.getAttribute('title')).toBe('Not built yet: will add a note on the selected words');
    const tag = bar.getByLabel('Tag…');
    expect(await tag.isDisabled()).toBe(false);
    expect(await tag.locator('option').allTextContents()).toContain('Props');
    expect(await bar.getByLabel('All scenes').isDisabled()).toBe(false);

    // The key says so instead of doing nothing.
    await page.keyboard.press('Control+Alt+M');
    await expect.poll(() => notices(page)).toEqual(['Notes are not built yet.']);
    expect(await shownBlocks(page)).toEqual([{ type: 'action', text: 'Lena waits.' }]);

    const item = (label: string) => page.locator('.menu-list [role^="menuitem"]').filter({ hasText: label }).last();
    await page.getByTestId('menu-bar').getByRole('menuitem', { name: 'Edit', exact: true }).click();
    expect(await item('Add Note').getAttribute('aria-disabled')).toBe('true');
    expect(await item('Add Note').getAttribute('title')).toBe('Not built yet: will add a note on the selected words');
    await page.locator('.menu-list .menu-item--sub', { hasText: 'Spelling' }).first().hover();
    const whileTyping = item('Check Spelling While Typing');
    expect(await whileTyping.getAttribute('aria-disabled')).toBe('true');
    expect(await whileTyping.getAttribute('aria-checked')).toBe('false');
    expect(await whileTyping.getAttribute('title')).toBe('No dictionary is loaded yet: will mark misspelled words as you type');

    // Once a dictionary is there, the setting is live and ticked as the writer left it.
    await page.evaluate(() => window.__quillaneSpelling!.install({ correct: () => true, suggest: () => [] }));
    await expect.poll(() => whileTyping.getAttribute('aria-disabled')).toBe('false');
    expect(await whileTyping.getAttribute('aria-checked')).toBe('true');
    expect(errors).toEqual([]);
  });

  test('typing at the end of a long script keeps the caret a few lines clear of the bars and the hint line', async () => {
    const action = '<p data-type="action">A line of action that fills a little of the page and then some more.</p>';
    await pasteHtml(page, action.repeat(60));
    // The caret's line: from its top to its bottom, against what the page area shows between the bars and the hint line.
    const room = () =>
      page.evaluate(() => {
        const caret = window.getSelection()!.getRangeAt(0).getBoundingClientRect();
        const bars = document.querySelector('.script-editor__bars')!.getBoundingClientRect();
        const hint = document.querySelector('.hint-line')!.getBoundingClientRect();
        return { above: Math.round(caret.top - bars.bottom), below: Math.round(hint.top - caret.bottom) };
      });
    for (const line of ['Lena waits.', 'The kettle sings.', 'She pours.', 'Nobody comes.']) {
      await page.keyboard.press('Enter');
      await page.keyboard.type(line);
      await expect.poll(async () => (await shownBlocks(page)).at(-1)?.text).toBe(line);
      // Two lines of 12-point type at the least.
      await expect.poll(async () => (await room()).below, { message: line }).toBeGreaterThanOrEqual(32);
      expect((await room()).above).toBeGreaterThan(0);
    }
    expect(errors).toEqual([]);
  });

  test('focus mode hides the sidebar and menus and shows the scene, and Escape leaves it', async () => {
    await page.keyboard.press('Control+1');
    await page.keyboard.type('INT. KITCHEN - NIGHT');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Control+Shift+F');
    await expect.poll(() => page.getByTestId('sidebar').isVisible()).toBe(false);
    expect(await page.getByTestId('menu-bar').isVisible()).toBe(false);
    expect(await page.getByTestId('focus-bar').textContent()).toBe('INT. KITCHEN - NIGHT');
    // The focus shield holds notices back until the writer leaves.
    await page.evaluate(() => window.dispatchEvent(new CustomEvent('quillane:notice', { detail: 'The printer is out of paper.' })));
    expect(await page.getByTestId('notice-bar').count()).toBe(0);
    await page.keyboard.press('Escape');
    await expect.poll(() => page.getByTestId('sidebar').isVisible()).toBe(true);
    expect(await page.getByTestId('notice-text').textContent()).toBe('The printer is out of paper.');
    expect(errors).toEqual([]);
  });
});
