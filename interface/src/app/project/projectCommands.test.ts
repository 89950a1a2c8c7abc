import { readFileSync } from 'node:fs';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { loadCore } from '../../core/loadCore';
import { FakeHost } from '../../platform/fakeHost';
import { connectHost, type Host } from '../../platform/host';
import { MemoryStorage } from '../../platform/storage';
import { Notices, raiseNotice } from '../feedback/notices';
import { productionStoreOf } from '../production/productionStore';
import { entryKeys } from './localEntries';
import { openProjectSession, type ProjectSession } from './projectSession';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

interface Download {
  fileName: string;
  type: string;
  contents: string | Uint8Array;
}

async function open(host: Host = connectHost()) {
  const core = await loadCore({ wasmBinary });
  const target = new EventTarget();
  const notices = new Notices();
  notices.listen(target);
  const downloads: Download[] = [];
  const storage = new MemoryStorage();
  const session = await openProjectSession({
    core,
    host,
    storage,
    target,
    download: (fileName, type, contents) => downloads.push({ fileName, type, contents }),
  });
  session.autosave.start(target);
  return { session, notices, downloads, storage, target };
}

function file(name: string, text: string, size = new TextEncoder().encode(text).length) {
  return { name, size, arrayBuffer: async () => new TextEncoder().encode(text).buffer as ArrayBuffer };
}

function records(session: ProjectSession) {
  return productionStoreOf(session.store).records;
}

function current(session: ProjectSession) {
  return session.store.core.call('document.get', {}).document;
}

const projectFile = (extra: Record<string, unknown> = {}) =>
  JSON.stringify({
    app: 'quillane',
    version: 2,
    document: {
      id: 'doc_file',
      format: 'short',
      titlePage: { title: 'From the File' },
      blocks: [{ id: 'b1', type: 'action', text: 'Rain on the roof.' }],
    },
    ...extra,
  });

afterEach(() => {
  vi.useRealTimers();
});

describe('opening a file', () => {
  test('a project file replaces the document and the planning parts, clears the notice, and Undo puts back the script and records', async () => {
    const { session, notices, target } = await open();
    session.planning.set('later', [{ id: 'l1', text: 'Keep me', done: false, at: 1 }]);
    raiseNotice('an old notice', target);
    const budget = { currency: 'GBP', contingencyPct: 12, lines: [] };
    await session.commands.open(file('Ferry draft.quillane', projectFile({ budget })));

    expect(current(session).titlePage.title).toBe('From the File');
    expect(records(session).budget).toEqual(budget);
    expect(records(session).production.tags).toEqual([]);
    expect(session.planning.get('later')).toEqual([{ id: 'l1', text: 'Keep me', done: false, at: 1 }]);
    expect(notices.text).toBeNull();
    expect(session.toasts.current?.message).toBe('Opened Ferry draft.quillane.');

    session.toasts.undo();
    expect(current(session).titlePage.title).toBe('The Last Round');
    expect(records(session).budget).toEqual({ currency: 'USD', contingencyPct: 10, lines: [] });
    // The editor learns of the undo through its own delta.
    const delta = session.store.core.call('workspace.editorDelta', {});
    expect(delta.version).toBe(session.store.version('document'));
  });

  test('a file with its own later list replaces the current one; a long name is cut to 80 in the toast', async () => {
    const { session } = await open();
    const name = `${'n'.repeat(90)}.quillane`;
    await session.commands.open(file(name, projectFile({ later: [{ id: 'x', text: 'From file', done: true, at: 2 }] })));
    expect(session.planning.get('later')).toEqual([{ id: 'x', text: 'From file', done: true, at: 2 }]);
    expect(session.toasts.current?.message).toBe(`Opened ${'n'.repeat(80)}.`);
  });

  test('a refused file changes nothing and says why', async () => {
    const rows: Array<{ name: string; text: string; size?: number; notice: string }> = [
      {
        name: 'a.quillane',
        text: JSON.stringify({ document: JSON.parse(projectFile()).document }),
        notice: 'Could not open a.quillane: Not a Quillane project file.',
      },
      {
        name: 'b.quillane',
        text: projectFile().replace('"text":"Rain on the roof."', '"dual":"true","text":"x"'),
        notice: 'Could not open b.quillane: Block 1 has a bad dual flag',
      },
      {
        name: 'c.quillane',
        text: 'this is not JSON',
        notice: "Could not open c.quillane. If it's a script, try exporting it as PDF, Final Draft or Word.",
      },
      {
        name: 'd.quillane',
        text: projectFile(),
        size: 52_428_801,
        notice: 'Could not open d.quillane: That file is too large to be a script.',
      },
      {
        name: 'e.fdx',
        text: '<FinalDraft DocumentType="Script"><Content>',
        notice: 'Could not open e.fdx: Not a readable Final Draft file (Unclosed <Content>).',
      },
      {
        name: 'f.docx',
        text: 'PK',
        notice: "Could not open f.docx: That file looks damaged: it couldn't be unpacked.",
      },
      // The size limit holds for every file, whatever its kind.
      {
        name: 'g.pdf',
        text: '%PDF',
        size: 52_428_801,
        notice: 'Could not open g.pdf: That file is too large to be a script.',
      },
    ];
    const { session, notices } = await open();
    session.planning.set('later', [{ id: 'l1', text: 'Keep me', done: false, at: 1 }]);
    const before = session.store.version('document');
    const planning = session.planning.all();
    for (const row of rows) {
      await session.commands.open(file(row.name, row.text, row.size));
      expect(notices.text, row.name).toBe(row.notice);
      expect(session.toasts.current).toBeNull();
    }
    expect(session.store.version('document')).toBe(before);
    expect(session.planning.all()).toBe(planning);
  });

  test('a Fountain script replaces the document with a toast counting its scenes, and Undo puts it back', async () => {
    const { session } = await open();
    const fountain = 'Title: Two Rooms\n\nINT. KITCHEN - DAY\n\nSteam.\n\nINT. HALL - NIGHT\n\nDark.\n';
    await session.commands.open(file('two rooms.fountain', fountain));
    expect(current(session).titlePage.title).toBe('Two Rooms');
    expect(session.toasts.current?.message).toBe(
      'Opened two rooms.fountain (Fountain, 2 scenes). Undo puts back what you had.',
    );
    session.toasts.undo();
    expect(current(session).titlePage.title).toBe('The Last Round');
  });
});

describe('new scripts', () => {
  test('New, New from Template and the sample say what they did and undo to what was there', async () => {
    const { session } = await open();
    const rows: Array<{ run: () => void; toast: string; format: string }> = [
      { run: () => session.commands.newDocument('novel'), toast: 'Started a new Novel manuscript.', format: 'novel' },
      {
        run: () => session.commands.newFromTemplate('tv-half-hour'),
        toast: 'Started from the TV half-hour template. Undo puts back what you had.',
        format: 'tv-single-cam',
      },
      {
        run: () => session.commands.openSampleScript(),
        toast: 'Opened the sample script. Undo puts back what you had.',
        format: 'feature',
      },
    ];
    session.commands.newDocument('short');
    for (const row of rows) {
      row.run();
      expect(current(session).format).toBe(row.format);
      expect(session.toasts.current?.message).toBe(row.toast);
      session.toasts.undo();
      expect(current(session).format).toBe('short');
    }
  });

  test('a toast whose step is no longer the last one goes, so its Undo cannot take back a later change', async () => {
    const { session } = await open();
    session.commands.newFromTemplate('short');
    session.commands.setTitlePage({ title: 'Typed since' });
    expect(session.toasts.current).toBeNull();
    expect(current(session).titlePage.title).toBe('Typed since');
  });
});

describe('saving', () => {
  test('Save in a browser writes the draft at once and says where', async () => {
    const { session, storage } = await open();
    session.commands.setTitlePage({ title: 'Now' });
    await session.commands.save();
    expect(JSON.parse(storage.getItem(entryKeys.draft)!).titlePage.title).toBe('Now');
    expect(session.toasts.current?.message).toBe('Saved in this browser.');
    expect(session.autosave.pending).toBe(false);
  });

  test('Save in the desktop app sends the project at once; a refusal raises its notice', async () => {
    const host = new FakeHost({ secret_get: () => null, save_project: () => null });
    const { session, notices } = await open(host);
    await session.commands.save();
    expect(host.callsOf('save_project')).toHaveLength(1);
    expect(session.toasts.current?.message).toBe('Saved.');
    expect(session.status.current).toMatchObject({ state: 'saved', place: 'mac' });

    host.on('save_project', () => {
      throw 'Project is too large to save';
    });
    await session.commands.save();
    expect(notices.text).toBe(
      "Saving to the project file didn't go through. Your work is safe in this window; Save a Copy keeps a copy.",
    );
  });

  test('Save a Copy offers the project text as "{fileName}.quillane"', async () => {
    const { session, downloads } = await open();
    session.commands.setTitlePage({ title: 'Lena: Night/Day' });
    session.planning.set('later', [{ id: 'l1', text: 'x', done: false, at: 0 }]);
    session.commands.saveCopy();
    expect(downloads).toHaveLength(1);
    expect(downloads[0].fileName).toBe('Lena  Night Day.quillane');
    expect(downloads[0].type).toBe('application/json');
    const project = JSON.parse(downloads[0].contents as string);
    expect(project.app).toBe('quillane');
    expect(project.later).toEqual([{ id: 'l1', text: 'x', done: false, at: 0 }]);
    // The copy opens again as it was.
    const again = await open();
    await again.session.commands.open(file('copy.quillane', downloads[0].contents as string));
    expect(current(again.session).titlePage.title).toBe('Lena: Night/Day');
  });
});

describe('the title page', () => {
  test('fields longer than the reader takes are cut, so the stored draft always reads back', async () => {
    const { session, storage } = await open();
    const writers = Array.from({ length: 25 }, (_, i) => `Writer ${i + 1} ${'w'.repeat(250)}`).join('\n');
    session.commands.setTitlePage({ title: 't'.repeat(2_500), authors: writers, contact: 'c'.repeat(3_000) });
    const page = current(session).titlePage;
    expect(page.title).toHaveLength(2_000);
    expect(page.contact).toHaveLength(2_000);
    expect(page.authors).toHaveLength(20);
    expect(page.authors![0]).toHaveLength(200);
    await session.commands.save();
    const reloaded = await loadCore({ wasmBinary });
    expect(() => reloaded.call('workspace.loadDocument', { text: storage.getItem(entryKeys.draft)! })).not.toThrow();
  });

  test('keystrokes in the dialog undo together', async () => {
    const { session } = await open();
    for (const title of ['N', 'Ni', 'Nig', 'Night']) session.commands.setTitlePage({ title });
    session.commands.undoLastStep();
    expect(current(session).titlePage.title).toBe('The Last Round');
  });
});
