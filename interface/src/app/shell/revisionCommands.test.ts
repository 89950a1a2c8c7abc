import { readFileSync } from 'node:fs';
import { describe, expect, test, vi } from 'vitest';
import { loadCore } from '../../core/loadCore';
import { WorkspaceStore } from '../workspaceStore';
import { revisionCommands } from './revisionCommands';
import { paletteCharacters, paletteScenes } from './scriptFacts';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

const kitchen = `INT. KITCHEN - DAY

LENA
Where's the kettle?

MARCUS
Where you left it.

EXT. YARD - NIGHT

Rain.

LENA
Found it.
`;

async function storeWith(text: string): Promise<WorkspaceStore> {
  const store = new WorkspaceStore(await loadCore({ wasmBinary }));
  const document = store.core.call('fountain.read', { text, fileName: 'kitchen.fountain' });
  store.run('document.open', { text: JSON.stringify(document) });
  return store;
}

const headings = (store: WorkspaceStore) =>
  store.core.call('document.get', {}).document.blocks
    .filter((block) => block.type === 'scene_heading')
    .map((block) => `${block.sceneNumber ?? '-'} ${block.text}${block.omitted ? ' (omitted)' : ''}`);

describe('the revisions and scene numbers commands', () => {
  test('omitting a scene says so with an Undo that brings it back', async () => {
    const store = await storeWith(kitchen);
    const toast = vi.fn();
    const yard = store.core.call('document.outline', {}).find((entry) => entry.kind === 'scene' && entry.heading === 'EXT. YARD - NIGHT')!;
    revisionCommands(store, toast).omitScene(yard.id);
    expect(headings(store)).toEqual(['- INT. KITCHEN - DAY', '- EXT. YARD - NIGHT (omitted)']);
    expect(toast).toHaveBeenCalledWith('Scene omitted: its pages are gone and its number stays reserved. Undo brings it back.', { undo: expect.any(Function) });
    toast.mock.calls[0][1].undo();
    expect(headings(store)).toEqual(['- INT. KITCHEN - DAY', '- EXT. YARD - NIGHT']);
  });

  test('locking numbers the scenes and locks every page; unlocking keeps the numbers', async () => {
    const store = await storeWith(kitchen);
    const commands = revisionCommands(store, undefined);
    commands.lockOrUnlockPages();
    expect(headings(store)).toEqual(['1 INT. KITCHEN - DAY', '2 EXT. YARD - NIGHT']);
    const locked = store.core.call('document.get', {}).document.pageLock as { pages: { label: string; firstBlockId: string }[] };
    const first = store.core.call('document.get', {}).document.blocks[0].id;
    expect(locked.pages).toEqual([{ label: '1', firstBlockId: first }]);
    expect(store.query('document', 'revisions.menu', {}).lockItem).toBe('Unlock Pages');
    commands.lockOrUnlockPages();
    expect(store.core.call('document.get', {}).document.pageLock).toBeUndefined();
    expect(headings(store)).toEqual(['1 INT. KITCHEN - DAY', '2 EXT. YARD - NIGHT']);
  });

  test('clearing marks toasts only when there were marks', async () => {
    const store = await storeWith(kitchen);
    const toast = vi.fn();
    const commands = revisionCommands(store, toast);
    commands.clearRevisionMarks();
    expect(toast).not.toHaveBeenCalled();
    commands.startRevision();
    expect(store.query('document', 'revisions.menu', {}).startRevisionItem).toBe('Start Pink Revision');
  });
});

describe('what the palette reads of the script', () => {
  test('scenes with their speakers and eighths, characters with their scenes', async () => {
    const store = await storeWith(kitchen);
    const scenes = paletteScenes(store);
    expect(scenes.map(({ badge, heading, speakers, eighths }) => ({ badge, heading, speakers, eighths }))).toEqual([
      { badge: '1', heading: 'INT. KITCHEN - DAY', speakers: ['LENA', 'MARCUS'], eighths: '1/8' },
      { badge: '2', heading: 'EXT. YARD - NIGHT', speakers: ['LENA'], eighths: '1/8' },
    ]);
    expect(paletteCharacters(store)).toEqual([
      { name: 'LENA', scenes: 2, firstSceneId: scenes[0].id },
      { name: 'MARCUS', scenes: 1, firstSceneId: scenes[0].id },
    ]);
  });
});
