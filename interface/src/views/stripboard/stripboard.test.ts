import { readFileSync } from 'node:fs';
import { describe, expect, test, vi } from 'vitest';
import { loadCore } from '../../core/loadCore';
import { WorkspaceStore } from '../../app/workspaceStore';
import { boardActions } from './boardActions';
import { readStripboard } from './useStripboard';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

async function storeWith(sceneCount: number): Promise<WorkspaceStore> {
  const store = new WorkspaceStore(await loadCore({ wasmBinary }));
  const fountain = Array.from(
    { length: sceneCount },
    (_, i) => `${i % 2 ? 'EXT' : 'INT'}. PLACE ${i % 7} - ${i % 3 ? 'DAY' : 'NIGHT'}\n\nLENA walks in.\n\nLENA\nLine ${i}.\n`,
  ).join('\n');
  const document = store.core.call('fountain.read', { text: fountain, fileName: 'board.fountain' });
  store.run('document.open', { text: JSON.stringify(document) });
  return store;
}

describe('the stripboard over a real core', () => {
  test('a board of 300 scenes is read with a fixed number of core calls', async () => {
    const store = await storeWith(300);
    boardActions(store, undefined).draft();
    const calls = vi.spyOn(store.core, 'call');
    const board = readStripboard(store);
    expect(board.rows.length).toBe(board.schedule!.strips.length);
    expect(board.rows.filter((row) => row.strip.kind === 'scene')).toHaveLength(300);
    expect(board.unscheduled).toEqual([]);
    expect(calls.mock.calls.length).toBeLessThanOrEqual(12);
  });

  test('a move says where the scene went, and its Undo puts the board back', async () => {
    const store = await storeWith(12);
    const toast = vi.fn<(message: string, options?: { undo?: () => void }) => void>();
    const actions = boardActions(store, toast);
    store.run('schedule.firstPass', { name: 'Shooting schedule', limit: 2 });
    const before = readStripboard(store);
    const secondBreak = before.rows.filter((row) => row.strip.kind === 'day_break')[1];
    const first = before.rows[0];
    expect(actions.move(first.index, secondBreak.index - 1)).toBe(true);
    const [message, options] = toast.mock.calls[0];
    expect(message).toBe(`Moved scene ${first.number} to Day 2.`);
    expect(readStripboard(store).days[1].sceneIds).toContain(first.strip.kind === 'scene' ? first.strip.sceneId : '');
    options!.undo!();
    expect(readStripboard(store).schedule!.strips).toEqual(before.schedule!.strips);

    // A move that changes nothing shows no toast and leaves no step to undo.
    toast.mockClear();
    expect(actions.move(0, 0)).toBe(false);
    expect(toast).not.toHaveBeenCalled();
  });

  test('a day takes a calendar date, shown with its own weekday, and loses it when cleared', async () => {
    const store = await storeWith(4);
    const actions = boardActions(store, undefined);
    actions.draft();
    const [first] = readStripboard(store).days;
    actions.setDate(first.id, '2026-01-05');
    expect(readStripboard(store).days[0]).toMatchObject({ date: '2026-01-05', shortDate: 'Mon, Jan 5' });
    actions.setDate(first.id, '');
    expect(readStripboard(store).days[0].date).toBeUndefined();
  });
});
