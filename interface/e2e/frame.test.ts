import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { newPage, openApp, type RunningApp } from './support/browser';

describe('the workspace frame in a plain browser', () => {
  let app: RunningApp;

  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  test('draws the frame with the version read through the core, and knows it has no host', async () => {
    const { page, errors } = await newPage(app);
    await page.goto(app.url);
    await expect.poll(() => page.getByTestId('core-version').textContent()).toBe('Core 0.2.0');
    expect(await page.title()).toBe('Quillane');
    expect(await page.getByTestId('host-version').textContent()).toBe('In the browser');
    expect(await page.getByTestId('page-area').isVisible()).toBe(true);
    const refused = await page.evaluate(() => window.__quillaneHost === undefined);
    expect(refused).toBe(true);
    expect(errors).toEqual([]);
    await page.screenshot({ path: 'test-results/frame.png' });
  });
});
