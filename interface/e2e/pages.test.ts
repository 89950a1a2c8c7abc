import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { openApp, openWorkspace, type RunningApp } from './support/browser';
import { openFountain } from './support/workspace';

// Enough action to run onto a second page.
const script = `INT. HARBOUR - NIGHT

${Array.from({ length: 40 }, (_, n) => `Rain, line ${n + 1}.`).join('\n\n')}

EXT. DOCK - DAWN

LENA
Over here.
`;

describe('the page view', () => {
  let app: RunningApp;

  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  test('draws the pages the core laid out: one sheet each, labels at the top right, lines where they print', async () => {
    const { page, errors } = await openWorkspace(app);
    await openFountain(page, script);
    await page.locator('.sidebar button[data-view="pages"]').click();
    const sheets = page.getByTestId('sheet');
    await sheets.first().waitFor();
    const count = await page.evaluate(() => window.__quillaneWorkspace!.core.call('pages.count', {}));
    expect(count).toBeGreaterThan(1);
    expect(await sheets.count()).toBe(count);
    expect(await sheets.nth(0).getAttribute('data-label')).toBe('');
    expect(await sheets.nth(1).getAttribute('data-label')).toBe('2.');

    // A sheet is 8.5 by 11 inches; the heading starts 1.5 inches in and one inch down.
    const sheet = await sheets.nth(0).boundingBox();
    const heading = await sheets.nth(0).locator('.page-sheet__line[data-kind="scene_heading"]').boundingBox();
    expect(sheet && Math.round(sheet.width)).toBe(8.5 * 96);
    expect(sheet && Math.round(sheet.height)).toBe(11 * 96);
    expect(heading && sheet && Math.round(heading.x - sheet.x)).toBe(1.5 * 96);
    expect(heading && sheet && Math.round(heading.y - sheet.y)).toBe(96);
    const label = await sheets.nth(1).locator('.page-sheet__label').boundingBox();
    const second = await sheets.nth(1).boundingBox();
    expect(label && second && Math.round(second.x + second.width - (label.x + label.width))).toBe(96);
    expect(errors).toEqual([]);
  });
});
