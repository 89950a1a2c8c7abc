import { readFileSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import type { Comparison, ComparisonEntry } from '../../core/compareTypes';
import { loadCore } from '../../core/loadCore';
import { FakeHost } from '../../platform/fakeHost';
import type { Host } from '../../platform/host';
import { versionLabel } from '../backups/earlierVersions';
import { WorkspaceStore } from '../workspaceStore';
import { countTexts, shownSections, wordsAreTheSame } from './compareSections';
import { compareWithFile, compareWithVersion, type ShownComparison } from './draftComparison';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

const draft = `INT. KITCHEN - NIGHT

Lena pours two cups of tea and waits by the window.

EXT. GARDEN - NIGHT

The gate creaks open.
`;

function file(name: string, text: string, size?: number) {
  const bytes = new TextEncoder().encode(text);
  return { name, size: size ?? bytes.length, arrayBuffer: async () => bytes.buffer as ArrayBuffer };
}

async function comparing(host: Host = new FakeHost()) {
  const store = new WorkspaceStore(await loadCore({ wasmBinary }));
  const document = store.core.call('fountain.read', { text: draft });
  store.run('document.open', { text: JSON.stringify(document) });
  const said: string[] = [];
  const shown: ShownComparison[] = [];
  return { store, said, shown, parts: { store, host, notify: (text: string) => said.push(text), show: (view: ShownComparison) => shown.push(view) } };
}

describe('comparing with another draft', () => {
  test('a file is the earlier draft and this draft the later; the changed line shows its words', async () => {
    const { parts, shown, said } = await comparing();
    await compareWithFile(parts, file('Early.fountain', draft.replace('two cups of tea', 'some hot cocoa')));
    expect(said).toEqual([]);
    const [view] = shown;
    expect([view.earlier, view.later]).toEqual(['Early.fountain', 'this draft']);
    expect(countTexts(view.comparison)).toEqual(['1 rewritten', '0 new', '0 cut', '1 the same', '4 words in, 3 out']);
    expect(view.comparison.entries[0].lines.find((line) => line.mark === 'changed')?.runs).toEqual([
      { mark: 'same', text: 'Lena pours' },
      { mark: 'cut', text: 'some hot cocoa' },
      { mark: 'added', text: 'two cups of tea' },
      { mark: 'same', text: 'and waits by the window.' },
    ]);
  });

  test.each([
    ['Draft.doc', 'words', undefined, 'Could not read Draft.doc: This is an older Word file. Open it in Word or Pages and save it as .docx, then open that here.'],
    ['Big.fountain', draft, 52_428_801, 'Could not read Big.fountain: That file is too large to be a script.'],
    ['Old.quillane', '{"app":"other"}', undefined, 'Could not read Old.quillane: Not a Quillane project file.'],
    ['Torn.quillane', 'INT. HOUSE', undefined, "Could not read Torn.quillane. If it's a script, try exporting it as PDF, Final Draft or Word."],
  ])('%s is refused as the compare flow words it', async (name, text, size, sentence) => {
    const { parts, shown, said } = await comparing();
    await compareWithFile(parts, file(name, text, size));
    expect(said).toEqual([sentence]);
    expect(shown).toEqual([]);
  });

  test('a project file compares by its script', async () => {
    const { parts, shown, store } = await comparing();
    const project = JSON.stringify({ app: 'quillane', version: 1, document: store.core.call('document.get', {}).document });
    await compareWithFile(parts, file('Same.quillane', project));
    expect(wordsAreTheSame(shown[0].comparison)).toBe(true);
  });

  test('a kept version is "the version from {date}"; one that cannot be read says so', async () => {
    const stamp = 1772323200000;
    const name = `Untitled.00${stamp}.quillane`;
    const host = new FakeHost({ load_backup: ({ file: asked }) => {
      if (asked !== name) throw new Error('That earlier version no longer exists');
      return JSON.stringify({ app: 'quillane', document: { id: 'd', format: 'feature', titlePage: {}, blocks: [] } });
    } });
    const { parts, shown, said } = await comparing(host);
    await compareWithVersion(parts, name);
    expect([shown[0].earlier, shown[0].later]).toEqual([`the version from ${versionLabel(stamp)}`, 'this draft']);
    expect(shown[0].comparison.added).toBe(2);

    await compareWithVersion(parts, 'Untitled.001772323200001.quillane');
    expect(said).toEqual(["That earlier version couldn't be opened."]);
    expect(shown).toHaveLength(1);
  });
});

describe('the compare view', () => {
  const line = (mark: 'same' | 'changed' | 'added' | 'cut', text: string) => ({ mark, type: 'action' as const, text });
  const entry = (mark: ComparisonEntry['mark'], lines: ComparisonEntry['lines']): ComparisonEntry => ({
    mark, heading: mark.toUpperCase(), lines, wordsAdded: 0, wordsCut: 0,
  });
  const comparison: Comparison = {
    entries: [
      entry('same', [line('same', 'a')]),
      entry('changed', [line('same', 'b'), line('same', 'c'), line('changed', 'd'), line('same', 'e'), line('added', 'f')]),
      entry('cut', [line('cut', 'g')]),
    ],
    added: 0, cut: 1, changed: 1, same: 1, wordsAdded: 1, wordsCut: 1,
  };

  test('only changes leaves out unchanged scenes and folds each run of same lines of a rewritten one', () => {
    const sections = shownSections(comparison, true);
    expect(sections.map((section) => section.entry.mark)).toEqual(['changed', 'cut']);
    expect(sections[0].lines.map((shown) => (shown.kind === 'folded' ? shown.count : shown.line.text))).toEqual([2, 'd', 1, 'f']);
    expect(sections[1].lines).toEqual([{ kind: 'line', line: line('cut', 'g') }]);
  });

  test('every scene and line otherwise', () => {
    const sections = shownSections(comparison, false);
    expect(sections.map((section) => section.lines.length)).toEqual([1, 5, 1]);
    expect(wordsAreTheSame(comparison)).toBe(false);
  });
});
