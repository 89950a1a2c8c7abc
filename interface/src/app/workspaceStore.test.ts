import { readFileSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import { loadCore } from '../core/loadCore';
import { WorkspaceStore, type Part } from './workspaceStore';

const wasmBinary = readFileSync(new URL('../core/generated/quillane-core.wasm', import.meta.url));

describe('the workspace store', () => {
  test('a changing command tells subscribers; a refused or idle one does not', async () => {
    const store = new WorkspaceStore(await loadCore({ wasmBinary }));
    const heard: Part[][] = [];
    store.subscribe((changed) => heard.push(changed));
    const before = store.version('document');

    store.run('document.new', { format: 'short' });
    expect(heard).toEqual([['document']]);
    expect(store.version('document')).toBeGreaterThan(before);

    expect(() => store.run('document.new', { format: 'no-such-format' })).toThrow();
    store.run('workspace.history', {});
    expect(heard).toHaveLength(1);
  });

  test('a query is asked again only after its part changed', async () => {
    const store = new WorkspaceStore(await loadCore({ wasmBinary }));
    const first = store.query('document', 'document.get', {});
    expect(store.query('document', 'document.get', {})).toBe(first);
    store.run('document.new', { format: 'feature' });
    const second = store.query('document', 'document.get', {});
    expect(second).not.toBe(first);
    expect(second.document.format).toBe('feature');
  });
});
