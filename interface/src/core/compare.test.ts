import { readFileSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import type { ScriptDocument } from './scriptTypes';
import { loadCore } from './loadCore';

const wasmBinary = readFileSync(new URL('./generated/quillane-core.wasm', import.meta.url));

function draft(heading: string, action: string): ScriptDocument {
  return {
    id: 'd',
    format: 'feature',
    titlePage: {},
    blocks: [
      { id: 's1', type: 'scene_heading', text: heading },
      { id: 'a1', type: 'action', text: action },
    ],
  } as ScriptDocument;
}

describe('draft comparison in WebAssembly', () => {
  test("letters and case come from Unicode's tables, as natively", async () => {
    const core = await loadCore({ wasmBinary });
    // Georgian capitals (mtavruli) and small letters (mkhedruli) are one heading in capitals.
    const comparison = core.call('compare.drafts', {
      earlier: draft('INT. ᲡᲐᲮᲚᲘ - DAY', 'ნინო ღია ფანჯარასთან დგას.'),
      later: draft('INT. სახლი - DAY', 'ნინო ღია ფანჯარასთან დგას.'),
    });
    expect(comparison.entries.map((entry) => [entry.mark, entry.heading])).toEqual([['same', 'INT. ᲡᲐᲮᲚᲘ - DAY']]);
    expect([comparison.same, comparison.changed, comparison.added, comparison.cut]).toEqual([1, 0, 0, 0]);
  });
});
