import type { Page } from 'playwright-core';

export interface ShownBlock {
  type: string;
  text: string;
}

/** The page's paragraphs as type and text, without the drawn extras (extensions, badges, hints). */
export async function shownBlocks(page: Page): Promise<ShownBlock[]> {
  return page.$$eval('.script-page > p', (paragraphs) =>
    paragraphs.map((p) => {
      const copy = p.cloneNode(true) as HTMLElement;
      copy.querySelectorAll('[contenteditable="false"]').forEach((extra) => extra.remove());
      return { type: p.getAttribute('data-type') ?? '', text: copy.textContent ?? '' };
    }),
  );
}

/** The type of the paragraph holding the caret. */
export async function activeType(page: Page): Promise<string | null> {
  return page.$eval('.script-page', (root) => root.querySelector('.block-active')?.getAttribute('data-type') ?? null);
}

export async function selectedText(page: Page): Promise<string> {
  return page.evaluate(() => window.getSelection()?.toString() ?? '');
}

/** Opens the app on an empty script: the sample selected whole and deleted with the keyboard. */
export async function openEmptyScript(page: Page, url: string): Promise<void> {
  await page.goto(url);
  await page.waitForSelector('.script-page > p');
  await page.click('.script-page');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Backspace');
  await page.waitForFunction(() => document.querySelectorAll('.script-page > p').length === 1);
}

/** Records the notices raised on the page, to read back with `notices`. */
export async function recordNotices(page: Page): Promise<void> {
  await page.evaluate(() => {
    const seen: string[] = [];
    (window as unknown as { __notices: string[] }).__notices = seen;
    window.addEventListener('quillane:notice', (event) => seen.push((event as CustomEvent<string>).detail));
  });
}

export async function notices(page: Page): Promise<string[]> {
  return page.evaluate(() => (window as unknown as { __notices: string[] }).__notices);
}

/** Sends a menu command to the editor, as the application's menus will. */
export async function editorCommand(page: Page, detail: Record<string, unknown>): Promise<void> {
  await page.evaluate((command) => window.dispatchEvent(new CustomEvent('quillane:editor', { detail: command })), detail);
}

/** Pastes HTML at the caret, as the clipboard would hand it over. */
export async function pasteHtml(page: Page, html: string): Promise<void> {
  await page.evaluate((markup) => {
    const data = new DataTransfer();
    data.setData('text/html', markup);
    data.setData('text/plain', markup.replace(/<[^>]+>/g, '\n'));
    document.querySelector('.script-page')!.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, html);
}
