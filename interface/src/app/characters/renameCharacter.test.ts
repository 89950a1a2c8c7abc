import { readFileSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import { loadCore } from '../../core/loadCore';
import { WorkspaceStore } from '../workspaceStore';
import { canRename, renameCharacter } from './renameCharacter';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

const kitchen = `INT. KITCHEN - DAY

Lena fills the kettle.

LENA
Where's the kettle?
`;

async function storeWith(text: string): Promise<WorkspaceStore> {
  const store = new WorkspaceStore(await loadCore({ wasmBinary }));
  const document = store.core.call('fountain.read', { text, fileName: 'kitchen.fountain' });
  store.run('document.open', { text: JSON.stringify(document) });
  return store;
}

const texts = (store: WorkspaceStore) => store.core.call('document.get', {}).document.blocks.map((block) => block.text);

describe('renaming a character', () => {
  test('the Rename button wants a new name that is not blank and not the chosen one in other letters', () => {
    const cases: [string, string, boolean][] = [
      ['LENA', 'NORA', true],
      ['LENA', '  nora ', true],
      ['LENA', '', false],
      ['LENA', '   ', false],
      ['LENA', 'lena', false],
      ['LENA', ' Lena ', false],
      ['', 'NORA', false],
    ];
    for (const [chosen, newName, expected] of cases) expect(canRename(chosen, newName), `${chosen} → "${newName}"`).toBe(expected);
  });

  test("the toast says the core's count, and its Undo takes the whole rename back", async () => {
    const store = await storeWith(kitchen);
    const before = texts(store);
    const toasts: { message: string; undo?: () => void }[] = [];
    renameCharacter(store, (message, options) => toasts.push({ message, undo: options?.undo }), 'LENA', 'nora');
    expect(texts(store)).toEqual(['INT. KITCHEN - DAY', 'Nora fills the kettle.', 'NORA', "Where's the kettle?"]);
    expect(toasts.map((toast) => toast.message)).toEqual(['Renamed LENA to NORA in 2 places.']);
    toasts[0].undo!();
    expect(texts(store)).toEqual(before);
  });

  test('a name nobody has says so, with nothing to undo', async () => {
    const store = await storeWith(kitchen);
    const version = store.version('document');
    const toasts: { message: string; undo?: () => void }[] = [];
    renameCharacter(store, (message, options) => toasts.push({ message, undo: options?.undo }), 'marcus', 'Theo');
    expect(toasts).toEqual([{ message: "MARCUS wasn't found.", undo: undefined }]);
    expect(store.version('document')).toBe(version);
  });
});
