import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, openWorkspace, type RunningApp } from './support/browser';
import { openFountain } from './support/workspace';

const script = `INT. KITCHEN - DAY

LENA pours the tea and sets the pot down beside the letter she has not opened in three whole days.

LENA
Where's the kettle?

CUT TO:

EXT. YARD - NIGHT

MARCUS
Found it.
`;

// The scene list and the format checks both open beside the page.
const bothPanes = () => localStorage.setItem('quillane.prefs', JSON.stringify({ showNavigator: true, showChecks: true }));

/** How far the page, and the transition's end, reach past the room they are shown in (0 when whole). */
async function overhang(page: Page, room: string, sheet: string): Promise<{ sheet: number; scroll: number; transition: number }> {
  return page.evaluate(([roomSelector, sheetSelector]) => {
    const area = document.querySelector<HTMLElement>(roomSelector)!;
    const box = area.getBoundingClientRect();
    const right = Math.max(...[...document.querySelectorAll(sheetSelector)].map((element) => element.getBoundingClientRect().right));
    const cut = [...document.querySelectorAll('.script-page > p, [data-kind="transition"]')].find((element) => element.textContent === 'CUT TO:');
    const range = document.createRange();
    if (cut) range.selectNodeContents(cut);
    return {
      sheet: Math.max(0, Math.round(right - (box.left + area.clientWidth))),
      scroll: area.scrollWidth - area.clientWidth,
      transition: cut ? Math.max(0, Math.round(range.getBoundingClientRect().right - (box.left + area.clientWidth))) : -1,
    };
  }, [room, sheet]);
}

describe('the page beside the side panes', () => {
  let app: RunningApp;

  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  test.each([
    [1280, 800],
    [1024, 640],
  ])('at %i × %i with the scene list and the checks open, the page and the Pages view stay whole', async (width, height) => {
    const { page, errors } = await openWorkspace(app, { fresh: true, setup: bothPanes });
    await page.setViewportSize({ width, height });
    await openFountain(page, script);
    await page.getByTestId('check-panel').waitFor();
    // Where the list and the checks don't both fit beside a readable page, the list folds to a tab.
    const fold = page.getByRole('button', { name: 'Scenes', exact: true });
    if (width < 1180) await fold.click();
    await page.getByTestId('scene-navigator').waitFor();
    await expect.poll(() => overhang(page, '[data-testid="page-area"]', '.script-sheet')).toEqual({ sheet: 0, scroll: 0, transition: 0 });
    // Still drawn large enough to read.
    expect(Number(await page.getByTestId('page-scaler').getAttribute('data-scale'))).toBeGreaterThan(width < 1180 ? 0.65 : 0.75);
    if (width < 1180) {
      await page.getByTestId('scene-navigator').getByRole('button', { name: /EXT\. YARD - NIGHT/ }).click();
      await page.getByTestId('scene-navigator').waitFor({ state: 'detached' });
      await expect.poll(() => page.evaluate(() => window.getSelection()?.anchorNode?.parentElement?.closest('p')?.textContent)).toBe('EXT. YARD - NIGHT');
    }

    await page.locator('.sidebar button[data-view="pages"]').click();
    await page.getByTestId('sheet').first().waitFor();
    await expect.poll(() => overhang(page, '[data-testid="page-view"]', '[data-testid="sheet"]')).toEqual({ sheet: 0, scroll: 0, transition: 0 });
    expect(errors).toEqual([]);
  });

  test('a page zoomed past the room keeps its left edge in reach and scrolls to its right one', async () => {
    const { page, errors } = await openWorkspace(app, {
      fresh: true,
      setup: () => localStorage.setItem('quillane.prefs', JSON.stringify({ showNavigator: true, showChecks: true, zoom: 2 })),
    });
    await openFountain(page, script);
    await expect.poll(() => page.getByTestId('page-scaler').getAttribute('data-scale').then(Number)).toBeGreaterThan(1);
    const edges = () =>
      page.evaluate(() => {
        const area = document.querySelector<HTMLElement>('[data-testid="page-area"]')!;
        const sheet = document.querySelector('.script-sheet')!.getBoundingClientRect();
        return { left: Math.round(sheet.left - area.getBoundingClientRect().left), scrolls: area.scrollWidth > area.clientWidth };
      });
    await expect.poll(edges).toMatchObject({ scrolls: true });
    expect((await edges()).left).toBeGreaterThanOrEqual(0);
    await page.getByTestId('page-area').evaluate((area) => area.scrollTo({ left: area.scrollWidth }));
    expect(await overhang(page, '[data-testid="page-area"]', '.script-sheet')).toMatchObject({ transition: 0 });
    expect(errors).toEqual([]);
  });

  test('on a page drawn smaller, a click puts the caret under the pointer and a drag selects what it passes', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true, setup: bothPanes });
    await page.setViewportSize({ width: 1024, height: 640 });
    await openFountain(page, script);
    await expect.poll(() => page.getByTestId('page-scaler').getAttribute('data-scale').then(Number)).toBeLessThan(0.9);
    const action = page.locator('.script-page > p', { hasText: 'LENA pours the tea' });
    await action.scrollIntoViewIfNeeded();
    // Where a character of the action is drawn, as the browser reports it.
    const at = (offset: number) =>
      action.evaluate((paragraph, index) => {
        const text = paragraph.firstChild!;
        const range = document.createRange();
        range.setStart(text, index);
        range.setEnd(text, index + 1);
        const rect = range.getBoundingClientRect();
        return { x: rect.left + rect.width * 0.25, y: rect.top + rect.height / 2 };
      }, offset);
    const caret = () => page.evaluate(() => ({ offset: window.getSelection()?.anchorOffset, text: window.getSelection()?.toString() }));

    for (const offset of [5, 23, 60]) {
      const point = await at(offset);
      await page.mouse.click(point.x, point.y);
      await expect.poll(caret).toEqual({ offset, text: '' });
    }
    const from = await at(11);
    const to = await at(18);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 4 });
    await page.mouse.up();
    await expect.poll(() => caret().then((selection) => selection.text)).toBe('the tea');
    expect(errors).toEqual([]);
  });
});
