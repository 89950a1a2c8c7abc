import { readFileSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import { loadCore } from '../../core/loadCore';
import { MemoryStorage } from '../../platform/storage';
import { connectHost } from '../../platform/host';
import { Notices } from '../feedback/notices';
import { productionStoreOf } from '../production/productionStore';
import { openProjectSession, type ProjectSession } from '../project/projectSession';
import { lostTagsToCheck } from './messages';
import { listedChanges, newDraftExplanation } from './newDraft';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

const firstDraft = `INT. PAWN SHOP - DAY

Maya lifts a revolver from the glass case and checks the chamber.

EXT. ALLEY - NIGHT

Rain on the trash cans. A cat watches from the fire escape.

INT. CAR - NIGHT

The revolver sits on the passenger seat beside a paper map.
`;

// The shop kept, the alley rewritten, a roof scene added, the car cut.
const secondDraft = `INT. PAWN SHOP - DAY

Maya lifts a revolver from the glass case and checks the chamber.

EXT. ALLEY - NIGHT

Rain on the trash cans. A dog watches from the fire escape.

EXT. ROOF - NIGHT

Maya looks down at the city lights for a long time.
`;

function file(name: string, text: string) {
  const bytes = new TextEncoder().encode(text);
  return { name, size: bytes.length, arrayBuffer: async () => bytes.buffer as ArrayBuffer };
}

async function open() {
  const core = await loadCore({ wasmBinary });
  const target = new EventTarget();
  const notices = new Notices();
  notices.listen(target);
  const session = await openProjectSession({ core, host: connectHost(), storage: new MemoryStorage(), target, download: () => {} });
  return { session, notices };
}

function state(session: ProjectSession) {
  return {
    document: session.store.core.call('document.get', {}).document,
    production: productionStoreOf(session.store).records.production,
  };
}

/** The first draft opened, with the revolver tagged in the shop and in the car. */
async function taggedFirstDraft() {
  const opened = await open();
  const { session } = opened;
  await session.commands.open(file('First.fountain', firstDraft));
  const scenes = session.store.core.call('production.scenes', {});
  const production = productionStoreOf(session.store);
  production.run('breakdown.tagByName', { sceneId: scenes[0].id, category: 'props', name: 'revolver' });
  production.run('breakdown.tagByName', { sceneId: scenes[2].id, category: 'props', name: 'revolver' });
  return { ...opened, scenes };
}

describe('opening a new draft of a planned script', () => {
  test('a script without production work opens at once; with it, the new draft is offered and nothing changes yet', async () => {
    const { session } = await open();
    await session.commands.open(file('First.fountain', firstDraft));
    expect(session.newDrafts.current).toBeNull();
    expect(session.toasts.current?.message).toBe('Opened First.fountain (Fountain, 3 scenes). Undo puts back what you had.');

    const tagged = await taggedFirstDraft();
    const before = state(tagged.session);
    await tagged.session.commands.open(file('Second.fountain', secondDraft));
    const offer = tagged.session.newDrafts.current!;
    expect(offer.fileName).toBe('Second.fountain');
    expect(offer.kind).toBe('Fountain');
    expect(offer.preview.counts).toEqual({ same: 1, changed: 1, added: 1, cut: 1, cutTags: 1, lostTags: 0 });
    expect(offer.preview.changes.map((change) => [change.kind, change.heading, change.tags])).toEqual([
      ['same', 'INT. PAWN SHOP - DAY', 1],
      ['changed', 'EXT. ALLEY - NIGHT', 0],
      // A cut scene follows the matched scene it came after.
      ['cut', 'INT. CAR - NIGHT', 1],
      ['added', 'EXT. ROOF - NIGHT', 0],
    ]);
    expect(state(tagged.session)).toEqual(before);
  });

  test('Bring it in keeps the scenes and tags with their ids, and one Undo puts back script and record', async () => {
    const { session, scenes } = await taggedFirstDraft();
    const before = state(session);
    await session.commands.open(file('Second.fountain', secondDraft));
    expect(session.commands.bringInNewDraft(session.newDrafts.current!)).toBe(true);

    const after = state(session);
    const headings = after.document.blocks.filter((block) => block.type === 'scene_heading');
    expect(headings.map((block) => block.text)).toEqual(['INT. PAWN SHOP - DAY', 'EXT. ALLEY - NIGHT', 'EXT. ROOF - NIGHT']);
    expect(headings.slice(0, 2).map((block) => block.id)).toEqual([scenes[0].id, scenes[1].id]);
    expect(after.production.tags.map((tag) => tag.sceneId)).toEqual([scenes[0].id, scenes[2].id]);
    expect(session.toasts.current?.message).toBe(
      'Brought in Second.fountain as a new draft. The breakdown, shots and schedule stayed with their scenes.',
    );

    session.toasts.undo();
    expect(state(session)).toEqual(before);
  });

  test('Open it on its own replaces only the script, and Undo puts it back', async () => {
    const { session } = await taggedFirstDraft();
    const before = state(session);
    await session.commands.open(file('Second.fountain', secondDraft));
    session.commands.openNewDraftOnItsOwn(session.newDrafts.current!);

    expect(state(session).document.blocks.find((block) => block.text.includes('ROOF'))).toBeDefined();
    expect(state(session).production).toEqual(before.production);
    expect(session.toasts.current?.message).toBe('Opened Second.fountain. Undo puts back what you had.');
    session.toasts.undo();
    expect(state(session)).toEqual(before);
  });

  test('a draft without scenes opens as a script does, the planning left as it was', async () => {
    const { session } = await taggedFirstDraft();
    await session.commands.open(file('Notes.fountain', 'Just a thought about the ending.\n'));
    expect(session.newDrafts.current).toBeNull();
    expect(session.toasts.current?.message).toBe('Opened Notes.fountain (Fountain, 0 scenes). Undo puts back what you had.');
  });
});

describe("the new-draft dialog's texts", () => {
  const counts = { same: 4, changed: 0, added: 0, cut: 0, cutTags: 0, lostTags: 0 };
  const keeps =
    'Bringing it in this way keeps the breakdown, shots, storyboards and schedule with their scenes and keeps scene numbers.';
  test.each([
    [counts, keeps],
    [
      { ...counts, added: 2, cut: 1, cutTags: 1, lostTags: 1 },
      `${keeps} New scenes get letters (5A) if the script is numbered. Cut scenes (with 1 tagged item) stay listed as omitted when the script is numbered. 1 tagged word isn't in the new text any more; it stays on the sheet for you to check.`,
    ],
    [
      { ...counts, cut: 2, cutTags: 0, lostTags: 3 },
      `${keeps} Cut scenes stay listed as omitted when the script is numbered. 3 tagged words aren't in the new text any more; they stay on the sheet for you to check.`,
    ],
    [
      { ...counts, cut: 2, cutTags: 5 },
      `${keeps} Cut scenes (with 5 tagged items) stay listed as omitted when the script is numbered.`,
    ],
  ])('%o explains itself', (given, text) => {
    expect(newDraftExplanation(given)).toBe(text);
  });

  test('a scene lists at most three lost tags to check', () => {
    expect(lostTagsToCheck(['lamp', 'rope'])).toBe(' · check lamp, rope');
    expect(lostTagsToCheck(['lamp', 'rope', 'gun', 'hat'])).toBe(' · check lamp, rope, gun…');
  });

  test('unchanged scenes are listed only when asked for', () => {
    const change = (kind: 'same' | 'cut') => ({ kind, sceneId: kind, heading: kind.toUpperCase(), tags: 0, lostTags: [] });
    expect(listedChanges([change('same'), change('cut')], false).map((entry) => entry.kind)).toEqual(['cut']);
    expect(listedChanges([change('same'), change('cut')], true).map((entry) => entry.kind)).toEqual(['same', 'cut']);
  });
});
