import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, openWorkspace, type RunningApp } from './support/browser';
import { shownBlocks } from './support/scriptPage';
import { chooseMenu, openFountain } from './support/workspace';

const firstDraft = `INT. PAWN SHOP - DAY

Maya lifts a revolver from the glass case and checks the chamber.

The owner counts bills behind the counter.

He never looks up.

EXT. ALLEY - NIGHT

Rain on the trash cans. A cat watches from the fire escape.

INT. CAR - NIGHT

The revolver sits on the passenger seat beside a paper map.
`;

// The shop's first line rewritten, the alley kept, a roof scene added, the car cut.
const secondDraft = `INT. PAWN SHOP - DAY

Maya lifts a shotgun from the glass case and checks the chamber.

The owner counts bills behind the counter.

He never looks up.

EXT. ALLEY - NIGHT

Rain on the trash cans. A cat watches from the fire escape.

EXT. ROOF - NIGHT

Maya looks down at the city lights for a long time.
`;

function fountainFile(name: string, text: string) {
  return { name, mimeType: 'text/plain', buffer: Buffer.from(text) };
}

async function records(page: Page): Promise<{ tags: { sceneId: string; name: string }[] }> {
  return page.evaluate(() => window.__quillaneWorkspace!.core.call('production.get', {}).production);
}

describe('comparing drafts in Chromium', () => {
  let app: RunningApp;
  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  test('Compare Drafts › With a File… shows the counts and a changed line\'s words; Only changes folds the same lines', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    await openFountain(page, secondDraft);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), chooseMenu(page, 'File', 'Compare Drafts', 'With a File…')]);
    await chooser.setFiles(fountainFile('First.fountain', firstDraft));

    const view = page.getByTestId('compare-view');
    await view.waitFor();
    expect(await view.getByRole('heading', { level: 2 }).textContent()).toBe('Compare drafts');
    expect(await view.locator('.compare__drafts').textContent()).toBe('From First.fountain to this draft');
    expect(await page.getByTestId('compare-counts').locator('span').allTextContents()).toEqual([
      '1 rewritten', '1 new', '1 cut', '1 the same', '12 words in, 12 out',
    ]);
    // The rewritten line: the old word struck, the new one marked, each named for screen readers.
    const shop = view.getByTestId('compare-scene').filter({ hasText: 'PAWN SHOP' });
    expect(await shop.locator('.compare__kind').textContent()).toBe('Rewritten');
    expect(await shop.locator('del').allTextContents()).toEqual(['(cut) revolver']);
    expect(await shop.locator('ins').allTextContents()).toEqual(['(added) shotgun']);
    expect(await shop.locator('.compare-line--folded').allTextContents()).toEqual(['2 lines the same']);
    const car = view.getByTestId('compare-scene').filter({ hasText: 'CAR' });
    expect(await car.locator('s').textContent()).toBe('INT. CAR - NIGHT');
    expect(await car.locator('.compare-line--cut').first().textContent()).toBe('Cut: The revolver sits on the passenger seat beside a paper map.');
    expect(await view.getByTestId('compare-scene').count()).toBe(3);
    await page.screenshot({ path: 'test-results/compare-view.png' });

    // Every scene and line once the box is cleared.
    await view.getByLabel('Only changes').uncheck();
    expect(await view.getByTestId('compare-scene').count()).toBe(4);
    expect(await shop.locator('.compare-line--folded').count()).toBe(0);
    expect(await shop.locator('.compare-line--same').allTextContents()).toEqual(['The owner counts bills behind the counter.', 'He never looks up.']);

    await page.keyboard.press('Escape');
    await expect.poll(() => view.count()).toBe(0);

    // The export panel offers the same comparison.
    await page.getByTestId('export-button').click();
    const [again] = await Promise.all([
      page.waitForEvent('filechooser'),
      page.getByTestId('export-panel').getByRole('button', { name: 'Compare with another draft…' }).click(),
    ]);
    await again.setFiles(fountainFile('Same.fountain', secondDraft));
    expect(await view.locator('.compare__same').textContent()).toBe('The words are the same in both drafts.');
    expect(errors).toEqual([]);
    await page.close();
  });

  test('a new draft of a tagged script is offered; Bring it in keeps the tags on their scenes, and Undo puts back both', async () => {
    const { page, errors } = await openWorkspace(app, { fresh: true });
    await openFountain(page, firstDraft);
    const sceneIds = await page.evaluate(() => {
      const store = window.__quillaneWorkspace!;
      const scenes = store.core.call('production.scenes', {});
      // The shop's revolver tagged on its word, which the new draft rewrites; the car's by name.
      const line = store.core.call('document.get', {}).document.blocks.find((block) => block.text.includes('lifts a revolver'))!;
      const start = line.text.indexOf('revolver');
      store.run('breakdown.tagSelection', { blockId: line.id, start, end: start + 'revolver'.length, category: 'props' });
      store.run('breakdown.tagByName', { sceneId: scenes[2].id, category: 'props', name: 'revolver' });
      store.run('schedule.firstPass', {});
      return scenes.map((scene) => scene.id);
    });
    const before = await records(page);
    expect(before.tags.map((tag) => tag.sceneId)).toEqual([sceneIds[0], sceneIds[2]]);

    await page.getByTestId('open-file').setInputFiles(fountainFile('Second.fountain', secondDraft));
    const dialog = page.getByTestId('new-draft');
    await dialog.waitFor();
    expect(await dialog.locator('p').first().textContent()).toBe('Second.fountain (Fountain) looks like a new draft of this script. Matched scene by scene:');
    expect(await page.getByTestId('new-draft-counts').locator('span').allTextContents()).toEqual(['1 the same', '1 rewritten', '1 new', '1 cut']);
    const listed = page.getByTestId('new-draft-changes').locator('li');
    expect(await listed.allTextContents()).toEqual([
      'RewrittenINT. PAWN SHOP - DAY1 tagged · check revolver',
      'CutINT. CAR - NIGHT1 tagged',
      'NewEXT. ROOF - NIGHT',
    ]);
    await page.screenshot({ path: 'test-results/new-draft.png' });
    await dialog.getByRole('button', { name: 'Show the 1 unchanged scenes too' }).click();
    expect(await listed.count()).toBe(4);

    // Every change, and back to the choice.
    await dialog.getByRole('button', { name: 'See every change' }).click();
    const view = page.getByTestId('compare-view');
    expect(await view.locator('.compare__drafts').textContent()).toBe('From the draft you have now to Second.fountain');
    await page.keyboard.press('Escape');
    await dialog.waitFor();

    await dialog.getByRole('button', { name: 'Bring it in and keep the breakdown' }).click();
    await expect
      .poll(() => page.getByTestId('toast-message').textContent())
      .toBe('Brought in Second.fountain as a new draft. The breakdown, shots and schedule stayed with their scenes.');
    await expect.poll(async () => (await shownBlocks(page)).filter((block) => block.type === 'scene_heading').map((block) => block.text)).toEqual([
      'INT. PAWN SHOP - DAY', 'EXT. ALLEY - NIGHT', 'EXT. ROOF - NIGHT',
    ]);
    expect((await records(page)).tags.map((tag) => tag.sceneId)).toEqual([sceneIds[0], sceneIds[2]]);
    // The board keeps the strips of the scenes that stayed; the cut car leaves it.
    const strips = await page.evaluate(() =>
      window.__quillaneWorkspace!.core.call('schedule.sync', {})!.strips.flatMap((strip) => (strip.kind === 'scene' ? [strip.sceneId] : [])),
    );
    expect(strips).toEqual(expect.arrayContaining([sceneIds[0], sceneIds[1]]));
    expect(strips).not.toContain(sceneIds[2]);

    await page.getByTestId('toast').getByRole('button', { name: 'Undo' }).click();
    await expect.poll(async () => (await shownBlocks(page)).some((block) => block.text === 'INT. CAR - NIGHT')).toBe(true);
    expect(await records(page)).toEqual(before);
    expect(await dialog.count()).toBe(0);
    expect(errors).toEqual([]);
    await page.close();
  });
});
