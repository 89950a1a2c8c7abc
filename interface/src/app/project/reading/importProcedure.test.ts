import { readFileSync } from 'node:fs';
import { strToU8, zipSync } from 'fflate';
import { beforeAll, describe, expect, test } from 'vitest';
import type { Core } from '../../../core/core';
import { loadCore } from '../../../core/loadCore';
import type { ScriptDocument } from '../../../core/scriptTypes';
import { runImport, type ImportOutcome } from './importProcedure';

const wasmBinary = readFileSync(new URL('../../../core/generated/quillane-core.wasm', import.meta.url));
const fixtures = new URL('../../../../../core/tests/fixtures/import/', import.meta.url);

let core: Core;
beforeAll(async () => {
  core = await loadCore({ wasmBinary });
});

function elements(document: ScriptDocument): string[] {
  return document.blocks.map((block) => `${block.type}|${block.text}|${block.extension ?? ''}`);
}

async function imported(fileName: string, bytes: Uint8Array, pagesAsked: string[] = []): Promise<ImportOutcome> {
  return runImport(core, { fileName, bytes, format: 'feature' }, {
    pdfPages: async () => {
      pagesAsked.push(fileName);
      return null;
    },
  });
}

function documentOf(outcome: ImportOutcome): ScriptDocument {
  if ('failure' in outcome) throw new Error(outcome.failure.open);
  return outcome.result.document;
}

describe('reading any file through the core', () => {
  test('Word, RTF and laid-out text give the elements of their Fountain source, with the notice', async () => {
    const source = core.call('fountain.read', { text: readFileSync(new URL('scene.fountain', fixtures), 'utf8') });
    for (const [kind, name] of [['Word', 'scene.docx'], ['RTF', 'scene.rtf'], ['plain text', 'scene.txt']]) {
      const outcome = await imported(name, readFileSync(new URL(name, fixtures)));
      expect(elements(documentOf(outcome)), name).toEqual(elements(source));
      expect('result' in outcome && outcome.result.notice).toBe(
        `Opened ${name} (${kind}, 1 scene). Elements were read from the page layout, so give it a quick look. Undo puts back what you had.`,
      );
    }
  });

  test('a PDF asks for its pages; pages the reader could not read give the general sentence', async () => {
    const asked: string[] = [];
    const outcome = await imported('locked.pdf', new TextEncoder().encode('%PDF-1.7\n'), asked);
    expect(asked).toEqual(['locked.pdf']);
    expect(outcome).toEqual({
      failure: {
        open: "Could not open locked.pdf. If it's a script, try exporting it as PDF, Final Draft or Word.",
        read: "Could not read locked.pdf. If it's a script, try exporting it as PDF, Final Draft or Word.",
      },
    });
  });

  test('a package entry is chosen by the core and unpacked alone; a name climbing out of it stays a name', async () => {
    const bytes = zipSync({
      'notes.txt': strToU8('not this'),
      '__MACOSX/._draft.fountain': new Uint8Array([0, 5, 22, 7]),
      '../../draft.fountain': strToU8('INT. HOUSE - DAY\n\nRain.\n'),
      'later.fountain': strToU8('EXT. ROAD - NIGHT\n'),
    });
    const outcome = await imported('draft.highland', bytes);
    expect('result' in outcome && outcome.result.kind).toBe('Highland');
    expect(elements(documentOf(outcome))).toEqual(['scene_heading|INT. HOUSE - DAY|', 'action|Rain.|']);
    // Damaged packages are said to be so.
    expect(await imported('torn.docx', bytes.subarray(0, 60))).toMatchObject({
      failure: { open: "Could not open torn.docx: That file looks damaged: it couldn't be unpacked." },
    });
  });
});
