import { readFileSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import { loadCore } from '../../core/loadCore';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

describe('script exports through the core', () => {
  test('the sample script exports as Fountain and Final Draft named by its title', async () => {
    const core = await loadCore({ wasmBinary });
    const sample = core.call('fountain.readSampleScript', {});
    core.call('document.open', { text: JSON.stringify(sample) });
    const title = sample.titlePage.title ?? '';
    const fountain = core.call('export.scriptFile', { kind: 'fountain' });
    expect(fountain.name).toBe(`${title.replace(/[\\/:*?"<>|\u0000-\u001f]+/g, ' ').trim()}.fountain`);
    expect(fountain.text.startsWith(`Title: ${title}\n`)).toBe(true);
    const fdx = core.call('export.scriptFile', { kind: 'fdx' });
    expect(fdx.mediaType).toBe('application/xml');
    expect(fdx.text).toContain('<FinalDraft DocumentType="Script" Template="No" Version="5">');
  });
});
