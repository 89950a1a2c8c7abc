import { readFileSync } from 'node:fs';
import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, test } from 'vitest';
import { loadCore } from '../../core/loadCore';
import { WorkspaceContext, WorkspaceStore } from '../../app/workspaceStore';
import { PostView } from './PostView';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

async function drawn(readOnly: boolean): Promise<string> {
  const store = new WorkspaceStore(await loadCore({ wasmBinary }));
  for (const [id, timecode, done] of [['en_b', 'late', false], ['en_a', '01:00:10:23', true], ['en_c', '00:59:00:00', false]] as const)
    store.run('production.update', { collection: 'editNotes', record: { id, timecode, text: `Note ${id}`, done } });
  return renderToStaticMarkup(
    <WorkspaceContext.Provider value={store}>
      <PostView readOnly={readOnly} />
    </WorkspaceContext.Provider>,
  );
}

describe('the post-production place', () => {
  test('opens on the editorial notes in timecode order, a note that has none last and marked, with the exports', async () => {
    const html = await drawn(false);
    expect([...html.matchAll(/role="tab"[^>]*>([^<]+)</g)].map((match) => match[1])).toEqual([
      'Editorial notes', 'VFX shots', 'Music cues', 'ADR', 'Captions', 'Credits', 'Deliverables', 'Festivals',
    ]);
    expect([...html.matchAll(/data-note="(en_\w)"/g)].map((match) => match[1])).toEqual(['en_c', 'en_a', 'en_b']);
    expect(html).toContain('2 open');
    expect(html).toMatch(/aria-invalid="true"[^>]*value="late"/);
    expect(html).not.toMatch(/aria-invalid="true"[^>]*value="01:00:10:23"/);
    expect(html).toContain('Markers (Resolve)');
    expect(html).toContain('Add note');
  });

  test('read-only, nothing is offered to add or remove and every field is locked; the exports stay', async () => {
    const html = await drawn(true);
    expect(html).not.toContain('Add note');
    expect(html).not.toContain('aria-label="Remove"');
    // "Hide done" only filters the view; every field of a note is labelled.
    const fields = [...html.matchAll(/<(input|select)\b[^>]*>/g)].map((match) => match[0]).filter((tag) => tag.includes('aria-label'));
    expect(fields).toHaveLength(3 * 6);
    for (const field of fields) expect(field).toMatch(/readOnly=""|disabled=""/);
    expect(html).toContain('Locators (Avid)');
  });
});
