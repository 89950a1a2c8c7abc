import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, openWorkspace, type RunningApp } from './support/browser';
import { openFountain } from './support/workspace';

const script = [
  'Title: Night Shift',
  '',
  'INT. DINER - NIGHT',
  '',
  'JOHNNY',
  'Where were you all night? I waited by the window until the lights went out.',
  '',
  'MAYA',
  'Out.',
  '',
  'JOHNNY',
  'Out where?',
  '',
].join('\n');

async function openPost(page: Page, tab: string): Promise<void> {
  await page.click('button[data-view="post"]');
  await page.getByTestId('post').waitFor();
  await page.getByRole('tab', { name: tab, exact: true }).click();
}

async function downloaded(page: Page, button: string): Promise<{ name: string; path: string }> {
  const download = page.waitForEvent('download');
  await page.getByRole('button', { name: button, exact: true }).click();
  const file = await download;
  return { name: file.suggestedFilename(), path: await file.path() };
}

describe('"Edit, sound and delivery" in Chromium', () => {
  let app: RunningApp;
  let page: Page;
  let errors: string[];
  beforeAll(async () => {
    app = await openApp();
    ({ page, errors } = await openWorkspace(app, { fresh: true }));
    await page.waitForSelector('.script-page > p');
    await openFountain(page, script);
  });
  afterAll(async () => {
    await app?.close();
  });

  test('a note on the cut at a timecode downloads as an EDL with its event and marker lines; a typo is marked', async () => {
    await openPost(page, 'Editorial notes');
    expect(await page.getByTestId('post-notes').textContent()).toContain('No notes yet.');
    await page.getByRole('button', { name: 'Add note' }).click();
    const timecode = page.getByLabel('Timecode', { exact: true });
    expect(await timecode.inputValue()).toBe('01:00:00:00');
    await timecode.fill('01:00:10;23');
    await timecode.press('Enter');
    await page.getByLabel('Note', { exact: true }).fill('Trim | the pause');
    await page.getByLabel('From', { exact: true }).fill('Director');
    await page.getByLabel('From', { exact: true }).press('Enter');
    await expect.poll(() => page.getByTestId('post-notes').locator('.post__count').textContent()).toBe('1 open');

    const edl = await downloaded(page, 'Markers (Resolve)');
    expect(edl.name).toBe('Night Shift - markers.edl');
    expect(readFileSync(edl.path, 'utf8').split('\r\n')).toEqual([
      'TITLE: Night Shift',
      'FCM: NON-DROP FRAME',
      '',
      '001  001      V     C        01:00:10:23 01:00:11:00 01:00:10:23 01:00:11:00  ',
      ' |C:ResolveColorYellow |M:Director: Trim the pause |D:1',
      '',
    ]);

    await timecode.fill('01:00:61:00');
    await timecode.press('Enter');
    await expect.poll(() => timecode.getAttribute('aria-invalid')).toBe('true');
    expect(errors).toEqual([]);
  });

  test('two ADR cues for a character are numbered in turn; a speech from the script is added once', async () => {
    await openPost(page, 'ADR');
    await page.getByLabel('Add lines from the script for').selectOption('JOHNNY');
    await page.getByRole('button', { name: 'Add cue' }).click();
    const speeches = page.getByTestId('adr-speeches');
    await speeches.getByRole('button', { name: 'Add', exact: true }).first().click();
    const cues = page.getByTestId('adr-cues').getByLabel('Cue');
    await expect.poll(() => cues.evaluateAll((fields) => fields.map((field) => (field as HTMLInputElement).value))).toEqual(['JOH 101', 'JOH 102']);
    expect(await speeches.getByRole('button', { name: 'Added' }).first().isDisabled()).toBe(true);
    expect(await page.getByTestId('post-adr').locator('.post__count').textContent()).toBe('2 to record');
    expect(errors).toEqual([]);
  });

  test('the captions download as SubRip: every time line in the SubRip form, CRLF, never going back', async () => {
    await openPost(page, 'Captions');
    await page.getByLabel('First caption at').fill('01:00:00');
    await expect.poll(() => page.getByTestId('caption-count').textContent()).toMatch(/^\d+ captions · about 0:\d\d$/);
    const srt = await downloaded(page, 'Download .srt');
    expect(srt.name).toBe('Night Shift - captions.srt');
    const text = readFileSync(srt.path, 'utf8');
    const times = text.split('\r\n').filter((line) => line.includes('-->'));
    expect(times.length).toBeGreaterThan(2);
    for (const line of times) expect(line).toMatch(/^\d\d:\d\d:\d\d,\d\d\d --> \d\d:\d\d:\d\d,\d\d\d$/);
    expect(text.match(/\n/g)?.length).toBe(text.match(/\r\n/g)?.length);
    const starts = times.map((line) => line.slice(0, 12));
    expect([...starts].sort()).toEqual(starts);
    expect(starts[0]).toBe('01:00:00,000');
    expect(errors).toEqual([]);
  });

  test('the music cue sheet PDF passes qpdf and names its cues', async () => {
    await openPost(page, 'Music cues');
    await page.getByRole('button', { name: 'Add cue' }).click();
    await page.getByLabel('Title', { exact: true }).fill('Diner theme');
    await page.getByLabel('In', { exact: true }).fill('01:02:00:00');
    await page.getByLabel('Out', { exact: true }).fill('01:03:30:12');
    await page.getByLabel('Out', { exact: true }).press('Enter');
    await expect.poll(() => page.getByTestId('cue-length').textContent()).toBe('1:31');
    const pdf = await downloaded(page, 'Cue sheet (PDF)');
    expect(pdf.name).toBe('Night Shift - Music cue sheet.pdf');
    execFileSync('qpdf', ['--check', pdf.path]);
    const text = execFileSync('pdftotext', ['-layout', pdf.path, '-'], { encoding: 'utf8' });
    expect(text).toContain('1M1');
    expect(text).toContain('Diner theme');
    expect(errors).toEqual([]);
  });
});
