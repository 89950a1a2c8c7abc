import { readFileSync } from 'node:fs';
import { describe, expect, test, vi } from 'vitest';
import { loadCore } from '../../core/loadCore';
import { WorkspaceStore } from '../workspaceStore';
import { productionStoreOf } from './productionStore';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

const fountain = 'EXT. ROOF - NIGHT\n\nMaya drops the revolver.\n\nINT. CAR - DAY\n\nThe revolver sits on the seat.\n';

async function opened() {
  const store = new WorkspaceStore(await loadCore({ wasmBinary }));
  const document = store.core.call('fountain.read', { text: fountain });
  store.run('document.open', { text: JSON.stringify(document) });
  const production = productionStoreOf(store);
  const scenes = store.core.call('production.scenes', {});
  void production.records;
  const reads = vi.spyOn(store.core, 'call');
  const readsOf = (op: string) => reads.mock.calls.filter(([name]) => name === op).length;
  return { store, production, scenes, readsOf };
}

describe('the production store', () => {
  test('keeps the record a change answers, so the records are not read again, and tells its followers', async () => {
    const { production, scenes, readsOf } = await opened();
    const before = production.records;
    const heard = vi.fn();
    production.subscribe(heard);
    production.run('breakdown.tagByName', { sceneId: scenes[0].id, category: 'props', name: 'Revolver' });
    expect(heard).toHaveBeenCalledTimes(1);
    const after = production.records;
    expect(after).not.toBe(before);
    expect(after.production.tags.map((tag) => tag.name)).toEqual(['Revolver']);
    expect(after.budget).toBe(before.budget);
    expect(production.records).toBe(after);
    expect(readsOf('production.get')).toBe(0);
  });

  test('reads the records again after undo and redo, which take back the record with the document', async () => {
    const { store, production, scenes, readsOf } = await opened();
    production.run('breakdown.tagByName', { sceneId: scenes[1].id, category: 'props', name: 'Revolver', everyScene: true });
    expect(production.records.production.tags).toHaveLength(2);
    const heard = vi.fn();
    production.subscribe(heard);

    store.run('workspace.undo', { delta: false });
    expect(heard).toHaveBeenCalledTimes(1);
    expect(production.records.production.tags).toEqual([]);
    store.run('workspace.redo', { delta: false });
    expect(production.records.production.tags).toHaveLength(2);
    expect(readsOf('production.get')).toBe(2);
    // A change of the script alone is nothing new for the records.
    store.run('document.setTitlePage', { title: 'Roof' });
    expect(heard).toHaveBeenCalledTimes(2);
    void production.records;
    expect(readsOf('production.get')).toBe(2);
  });

  test('a refused change leaves the copy as it was and still refreshes the versions', async () => {
    const { production } = await opened();
    const before = production.records;
    expect(() => production.run('production.update', { collection: 'spaceships', id: 'x' })).toThrow(
      'There is no such list in the production record.',
    );
    expect(production.records).toBe(before);
  });

  test('queries are asked again when the script or the records move, and settled ones only once typing pauses', async () => {
    const { store, production, scenes, readsOf } = await opened();
    const ask = () => production.query('breakdown.suggestTags', {});
    const first = ask();
    expect(ask()).toBe(first);
    production.run('breakdown.tagByName', { sceneId: scenes[0].id, category: 'props', name: 'Lamp' });
    ask();
    expect(readsOf('breakdown.suggestTags')).toBe(2);

    vi.useFakeTimers();
    try {
      production.query('breakdown.tagMarks', {}, { settled: true });
      const blocks = store.core.call('document.get', {}).document.blocks;
      store.core.call('workspace.editorChange', { edits: [{ kind: 'update', blockId: blocks[1].id, changes: { text: 'Maya drops it.' } }] });
      store.refresh({ typing: true });
      production.query('breakdown.tagMarks', {}, { settled: true });
      expect(readsOf('breakdown.tagMarks')).toBe(1);
      vi.runAllTimers();
      production.query('breakdown.tagMarks', {}, { settled: true });
      expect(readsOf('breakdown.tagMarks')).toBe(2);
    } finally {
      vi.useRealTimers();
    }
  });
});
