import { readFileSync } from 'node:fs';
import { describe, expect, test, vi } from 'vitest';
import { loadCore } from '../../core/loadCore';
import type { Candidate, Contact } from '../../core/productionTypes';
import { WorkspaceStore } from '../../app/workspaceStore';
import { productionStoreOf } from '../../app/production/productionStore';
import { peopleActions } from './peopleActions';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

const rooftop = 'EXT. ROOF - NIGHT\n\nMAYA\nJump.\n\nMAYA (V.O.)\nI jumped.\n';

async function opened() {
  const store = new WorkspaceStore(await loadCore({ wasmBinary }));
  store.run('document.open', { text: JSON.stringify(store.core.call('fountain.read', { text: rooftop })) });
  const toast = vi.fn<(message: string, options?: { undo?: () => void }) => void>();
  const records = productionStoreOf(store);
  const candidates = () => (records.production.candidates ?? []) as Candidate[];
  const contacts = () => records.production.contacts as Contact[];
  return { store, toast, actions: peopleActions(store, toast), candidates, contacts };
}

describe('casting and removing through the views', () => {
  test('casting a second candidate sends the first back to "Offer out", renames the contact, and Undo takes it back', async () => {
    const { toast, actions, candidates, contacts } = await opened();
    actions.run('cast.addSpeakingParts', {});
    const first = actions.run('casting.addCandidate', { part: 'Maya', name: 'Ana Ruiz' })!.id;
    const second = actions.run('casting.addCandidate', { part: 'MAYA', name: 'Bea Long' })!.id;
    actions.castAs(first);
    actions.castAs(second);

    expect(candidates().map((candidate) => [candidate.id, candidate.status])).toEqual([
      [first, 'offer'],
      [second, 'cast'],
    ]);
    expect(contacts().map((contact) => [contact.name, contact.character])).toEqual([['Bea Long', 'MAYA']]);
    expect(toast).toHaveBeenLastCalledWith('Bea Long cast as MAYA, and added to cast and crew.', { undo: expect.any(Function) });

    toast.mock.lastCall![1]!.undo!();
    expect(candidates().map((candidate) => candidate.status)).toEqual(['cast', 'considering']);
    expect(contacts()[0].name).toBe('Ana Ruiz');
  });

  test('a removed candidate comes back in its place with Undo; a place removed twice says so once', async () => {
    const { toast, actions, candidates } = await opened();
    const ids = ['Ana', 'Bea', 'Cy'].map((name) => actions.run('casting.addCandidate', { part: 'MAYA', name })!.id);
    actions.remove('candidates', ids[1], 'Bea removed from MAYA.');
    expect(candidates().map((candidate) => candidate.name)).toEqual(['Ana', 'Cy']);
    toast.mock.lastCall![1]!.undo!();
    expect(candidates().map((candidate) => candidate.name)).toEqual(['Ana', 'Bea', 'Cy']);

    const place = actions.run('locations.add', {})!.id!;
    actions.update('locations', place, { status: 'locked' });
    actions.remove('locations', place, 'Location removed.');
    actions.remove('locations', place, 'Location removed.');
    expect(toast.mock.calls.map(([message]) => message)).toEqual(['Bea removed from MAYA.', 'Location removed.']);
  });

  test('a location without a name keeps its empty name through a status change and a reopened project', async () => {
    const { store, actions } = await opened();
    const place = actions.run('locations.add', {})!.id!;
    actions.update('locations', place, { status: 'option' });
    const text = store.core.call('project.write', {});
    const reopened = store.core.call('project.open', { text, fileName: 'roof.quillane' });
    expect((reopened.production.locations as unknown[])[0]).toMatchObject({ id: place, name: '', status: 'option', scriptNames: [] });
  });
});
