import { readFileSync } from 'node:fs';
import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, test } from 'vitest';
import { loadCore } from '../../core/loadCore';
import { WorkspaceContext, WorkspaceStore } from '../../app/workspaceStore';
import { AvEditor } from './AvEditor';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

async function drawn(setUp: (store: WorkspaceStore) => void): Promise<string> {
  const store = new WorkspaceStore(await loadCore({ wasmBinary }));
  store.run('document.newFromTemplate', { template: 'spot-30' });
  setUp(store);
  return renderToStaticMarkup(
    <WorkspaceContext.Provider value={store}>
      <AvEditor />
    </WorkspaceContext.Provider>,
  );
}

describe('the AV editor', () => {
  test('draws the spot facts, the running time against the length, and a row per shot with its start', async () => {
    const html = await drawn(() => {});
    for (const label of ['Client', 'Product', 'Length', 'ISCI / Ad-ID', 'Version', '+ Add shot']) expect(html).toContain(label);
    expect(html).toContain('placeholder="ABCD1234000H"');
    expect(html).toContain('title="Estimated at 2.5 spoken words per second"');
    // The template's rows run 5, 15, 7 and 3 seconds.
    expect(html).toContain(':30 / :30 · on time');
    expect(html.match(/class="av-row"/g)).toHaveLength(4);
    expect(html.match(/<span>(:\d\d)<\/span>/g)).toEqual(['<span>:00</span>', '<span>:05</span>', '<span>:20</span>', '<span>:27</span>']);
    expect(html).toContain('placeholder="WIDE: what we see"');
    expect(html).toContain('placeholder="ANNCR (V.O.): what we hear"');
  });

  test("a revised row's bar is drawn in the revision's colour and titled with the colour's name; white draws none", async () => {
    const html = await drawn((store) => {
      const { document } = store.core.call('document.get', {});
      const revisions = ['blue-2', 'white', undefined, undefined];
      const blocks = document.blocks.map((block, i) => (revisions[i] ? { ...block, revision: revisions[i] } : block));
      store.run('document.open', { text: JSON.stringify({ ...document, blocks }) });
    });
    expect(html.match(/<span class="revision-bar"[^>]*>/g)).toEqual(['<span class="revision-bar" title="Second Blue revision" style="background:#B7D3FF">']);
  });

  test('a shorter spot length tells how much is over', async () => {
    const html = await drawn((store) => store.run('document.setSpot', { length: 15 }));
    expect(html).toContain(':30 / :15 · :15 over');
  });
});
