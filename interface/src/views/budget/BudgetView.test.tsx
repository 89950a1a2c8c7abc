import { readFileSync } from 'node:fs';
import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, test } from 'vitest';
import { loadCore } from '../../core/loadCore';
import { WorkspaceContext, WorkspaceStore } from '../../app/workspaceStore';
import { BudgetView } from './BudgetView';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));
const started = { project: { entries: { read: () => null } } } as never;

async function drawn(readOnly: boolean, setUp: (store: WorkspaceStore) => void = () => {}): Promise<string> {
  const store = new WorkspaceStore(await loadCore({ wasmBinary }));
  store.run('production.openWelcome', { start: '2026-03-02' });
  setUp(store);
  return renderToStaticMarkup(
    <WorkspaceContext.Provider value={store}>
      <BudgetView started={started} readOnly={readOnly} />
    </WorkspaceContext.Provider>,
  );
}

describe('the budget place', () => {
  test('draws the top sheet of the welcome budget: group cards, contingency, total, accounts in chart order', async () => {
    const html = await drawn(false);
    expect(html).toContain('Top sheet');
    expect(html).toContain('Export CSV');
    expect(html).toMatch(/aria-label="Contingency percentage"[^>]*value="10"/);
    expect(html).toContain('Nothing spent yet');
    const accounts = [...html.matchAll(/data-account="(\d+)"/g)].map((match) => match[1]);
    expect(accounts).toEqual([...accounts].sort());
    expect(accounts).toContain('1500');
    expect(html).toContain('Only you and the producers you invite can see the budget. It syncs encrypted like everything else.');
  });

  test('read-only, nothing can be added, removed or edited, and the contingency is text', async () => {
    const html = await drawn(true, (store) => store.run('budget.setContingency', { percent: 12.5 }));
    expect(html).not.toMatch(/<input|<select|<textarea/);
    expect(html).not.toContain('Add line');
    expect(html).not.toContain('Sign off');
    expect(html).toContain('Contingency 12.5%');
    // Reading and exporting stay.
    expect(html).toContain('Export CSV');
  });

  test('an empty estimate offers the draft and a blank start, but not read-only', async () => {
    const empty = (store: WorkspaceStore) => store.run('workspace.undo', { delta: false });
    expect(await drawn(false, empty)).toContain('Draft a budget from the script');
    const readOnly = await drawn(true, empty);
    expect(readOnly).not.toContain('Draft a budget from the script');
    expect(readOnly).not.toContain('Start blank');
  });
});
