import { readFileSync } from 'node:fs';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { noticeEvent } from '../../app/feedback/notices';
import { productionStoreOf } from '../../app/production/productionStore';
import { WorkspaceStore } from '../../app/workspaceStore';
import { loadCore } from '../../core/loadCore';
import { postActions } from './postActions';
import { postLists } from './postRecords';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

const script = 'INT. KITCHEN - DAY\n\nJOHNNY\nWhere were you?\n\nMAYA\nOut.\n';

async function opened() {
  const store = new WorkspaceStore(await loadCore({ wasmBinary }));
  store.run('document.open', { text: JSON.stringify(store.core.call('fountain.read', { text: script })) });
  const download = vi.fn();
  const notices: string[] = [];
  const target = new EventTarget();
  target.addEventListener(noticeEvent, (event) => notices.push((event as CustomEvent<string>).detail));
  vi.stubGlobal('window', target);
  const lists = () => postLists(productionStoreOf(store).production);
  return { store, actions: postActions(store, download), download, notices, lists };
}

afterEach(() => {
  vi.unstubAllGlobals();
});

describe('the post-production controls over the core', () => {
  test('every hand-added item is taken with its id shape, empty texts and all, and one undo takes it back', async () => {
    const { store, actions, lists } = await opened();
    const added = [
      actions.add('editNotes', { timecode: '01:00:00:00', text: '' }),
      actions.add('vfxShots', { code: 'VFX_001', description: '', status: 'not_started' }),
      actions.add('musicCues', { number: '1M1', title: '', use: 'BI', timeIn: '', timeOut: '' }),
      actions.add('deliverables', { name: '', status: 'to_do' }),
      actions.add('credits', { heading: 'Special thanks', entries: [{ role: '', names: [] }] }),
      actions.add('festivals', { festival: '', status: 'planned' }),
    ];
    expect(added.map((id) => id?.split('_')[0])).toEqual(['en', 'vfx', 'mc', 'dl', 'cs', 'fs']);
    expect(added[0]).toMatch(/^en_[0-9a-f]{16}$/);
    const now = lists();
    expect([now.editNotes, now.vfxShots, now.musicCues, now.deliverables, now.credits, now.festivals].map((list) => list.length)).toEqual([1, 1, 1, 1, 1, 1]);
    store.run('workspace.undo', { delta: false });
    expect(lists().festivals).toEqual([]);
    expect(lists().credits).toHaveLength(1);
  });

  test('ADR cues are numbered in turn; a number past 16 characters is refused with a notice and nothing added', async () => {
    const { actions, lists, notices } = await opened();
    actions.addAdrCue({ character: 'JOHNNY', line: '', reason: 'performance' });
    actions.addAdrCue({ character: 'johnny', line: 'Where were you?', reason: 'noise' });
    expect(lists().adr.map((cue) => [cue.number, cue.character])).toEqual([
      ['JOH 101', 'JOHNNY'],
      ['JOH 102', 'JOHNNY'],
    ]);
    actions.addAdrCue({ character: 'JOHNNY', number: 'JOH 999999999999', line: '', reason: 'noise' });
    actions.addAdrCue({ character: 'JOHNNY', line: '', reason: 'noise' });
    expect(lists().adr).toHaveLength(3);
    expect(notices.at(-1)).toMatch(/^The next JOH cue number is longer than 16 characters/);
  });

  test('an ADR timecode the list cannot keep is refused with a notice rather than dropped without a word', async () => {
    const { actions, lists, notices } = await opened();
    actions.addAdrCue({ character: 'MAYA', line: '', reason: 'noise' });
    const cue = lists().adr[0];
    actions.change('adr', cue.id, { timeIn: '01:00:99:00' });
    expect(lists().adr[0].timeIn).toBeUndefined();
    expect(notices).toHaveLength(1);
    actions.change('adr', cue.id, { timeIn: '01:00:10:23' });
    expect(lists().adr[0].timeIn).toBe('01:00:10:23');
  });

  test('moving a credit section swaps it with its neighbour as one step', async () => {
    const { store, actions, lists } = await opened();
    actions.add('credits', { heading: 'Cast', entries: [{ role: 'Maya', names: ['Ana Ruiz'] }] });
    actions.add('credits', { heading: 'Special thanks', entries: [{ role: '', names: ['Mum'] }] });
    const [cast, thanks] = lists().credits;
    actions.swapSections(cast, thanks);
    expect(lists().credits.map((section) => [section.heading, section.entries[0].names[0]])).toEqual([
      ['Special thanks', 'Mum'],
      ['Cast', 'Ana Ruiz'],
    ]);
    store.run('workspace.undo', { delta: false });
    expect(lists().credits.map((section) => section.heading)).toEqual(['Cast', 'Special thanks']);
  });

  test('the files go to the download path under the names the core gives them', async () => {
    const { store, actions, download } = await opened();
    store.run('document.setTitlePage', { title: 'Bayou' });
    actions.add('editNotes', { timecode: '01:00:10:23', text: 'Trim | the pause', by: 'Director' });
    actions.downloadText('report.markers');
    const [name, type, text] = download.mock.calls[0];
    expect(name).toBe('Bayou - markers.edl');
    expect(type).toBe('text/plain');
    expect(text).toContain('001  001      V     C        01:00:10:23 01:00:11:00 01:00:10:23 01:00:11:00  ');
    expect(text).toContain(' |C:ResolveColorYellow |M:Director: Trim the pause |D:1');

    actions.downloadCaptions({ lineLength: 42, nameSpeakers: true });
    expect(download.mock.calls[1][0]).toMatch(/captions\.srt$/);
    expect(download.mock.calls[1][2]).toMatch(/^1\r\n00:00:00,000 --> 00:00:0\d,\d{3}\r\nJOHNNY: Where were you\?\r\n/);

    actions.downloadPdf('report.cueSheetPdf');
    const [pdfName, pdfType, bytes] = download.mock.calls[2];
    expect(pdfName).toMatch(/Music cue sheet\.pdf$/);
    expect(pdfType).toBe('application/pdf');
    expect(new TextDecoder().decode((bytes as Uint8Array).slice(0, 5))).toBe('%PDF-');
  });
});
