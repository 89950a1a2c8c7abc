import { readFileSync } from 'node:fs';
import { afterEach, describe, expect, test, vi } from 'vitest';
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

  describe('settling', () => {
    afterEach(() => {
      vi.useRealTimers();
      vi.unstubAllGlobals();
    });

    test('typing settles once it pauses, a new script once its page is drawn, anything else at once', async () => {
      const store = new WorkspaceStore(await loadCore({ wasmBinary }));
      vi.useFakeTimers();
      const frames: FrameRequestCallback[] = [];
      vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => frames.push(callback));
      vi.stubGlobal('cancelAnimationFrame', (id: number) => delete frames[id - 1]);
      let settled = 0;
      store.subscribeSettled(() => settled++);
      const change = (options: { typing?: boolean; pageFirst?: boolean }) => {
        store.core.call('document.new', { format: 'feature' });
        store.refresh(options);
      };

      change({ typing: true });
      vi.advanceTimersByTime(200);
      expect(settled).toBe(0);
      change({ typing: true });
      vi.advanceTimersByTime(200);
      expect(settled).toBe(0);
      vi.advanceTimersByTime(100);
      expect(settled).toBe(1);

      change({ pageFirst: true });
      vi.advanceTimersByTime(1000);
      expect(settled).toBe(1);
      frames.splice(0).forEach((frame) => frame?.(0));
      expect(settled).toBe(1);
      vi.advanceTimersByTime(0);
      expect(settled).toBe(2);
      expect(store.settledVersion('document')).toBe(store.version('document'));

      // A change that settles at once takes any settling still waiting with it.
      change({ pageFirst: true });
      change({});
      expect(settled).toBe(3);
      frames.splice(0).forEach((frame) => frame?.(0));
      vi.advanceTimersByTime(1000);
      expect(settled).toBe(3);
    });
  });
});
