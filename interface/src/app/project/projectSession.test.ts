import { readFileSync } from 'node:fs';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { loadCore } from '../../core/loadCore';
import { FakeHost } from '../../platform/fakeHost';
import { MemoryStorage, type KeyValueStorage } from '../../platform/storage';
import { Notices } from '../feedback/notices';
import { encryptEntry, importFileKey } from './entryCipher';
import { asideKey, entryKeys } from './localEntries';
import { openProjectSession, type ProjectSession } from './projectSession';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));
const keyText = Buffer.from(Uint8Array.from({ length: 32 }, (_, i) => 255 - i)).toString('base64');

const storedDraft = JSON.stringify({
  id: 'doc_kept',
  format: 'short',
  titlePage: { title: 'Night Ferry' },
  blocks: [{ id: 'b1', type: 'scene_heading', text: 'EXT. PIER - NIGHT' }],
});

interface Opened {
  session: ProjectSession;
  storage: MemoryStorage;
  target: EventTarget;
  notices: Notices;
}

/** A session as start-up opens it; `host` makes it one inside the desktop app. */
async function open(storage = new MemoryStorage(), host?: FakeHost): Promise<Opened> {
  const core = await loadCore({ wasmBinary });
  const target = new EventTarget();
  const notices = new Notices();
  notices.listen(target);
  const session = await openProjectSession({
    core,
    host: host ?? (await import('../../platform/host')).connectHost(),
    storage,
    target,
    download: () => {},
  });
  session.autosave.start(target);
  return { session, storage, target, notices };
}

function appHost(): FakeHost {
  return new FakeHost({ secret_get: () => keyText, save_project: () => null });
}

function document(session: ProjectSession) {
  return session.store.core.call('document.get', {}).document;
}

afterEach(() => {
  vi.useRealTimers();
});

describe('loading the project at start-up', () => {
  test('with nothing stored the script is the sample and the other parts empty, with nothing to undo', async () => {
    const { session } = await open();
    expect(document(session).titlePage.title).toBe('The Last Round');
    expect(document(session).format).toBe('feature');
    expect(session.store.core.call('workspace.history', {}).canUndo).toBe(false);
    expect(session.planning.get('previs')).toEqual({ media: [], frames: [] });
    expect(session.planning.get('later')).toEqual([]);
    expect(session.planning.get('budget')).toEqual({ currency: 'USD', contingencyPct: 10, lines: [] });
    expect(session.planning.get('production').tags).toEqual([]);
    expect(session.startupNotices).toEqual([]);
  });

  test('stored parts come back through their readers', async () => {
    const storage = new MemoryStorage();
    storage.setItem(entryKeys.draft, storedDraft);
    storage.setItem(entryKeys.previs, '{"media":[{"id":"m_1","name":"a.png"},{"name":"no id"}],"frames":[]}');
    storage.setItem(entryKeys.later, '[{"id":"l1","text":"Ending?","done":true,"at":"soon"}]');
    storage.setItem(entryKeys.budget, '{"currency":"EUR","contingencyPct":5,"lines":[]}');
    const { session } = await open(storage);
    expect(document(session)).toEqual(JSON.parse(storedDraft));
    expect(session.store.core.call('workspace.history', {}).canUndo).toBe(false);
    expect(session.planning.get('previs').media).toEqual([{ id: 'm_1', name: 'a.png' }]);
    expect(session.planning.get('later')).toEqual([{ id: 'l1', text: 'Ending?', done: true, at: 0 }]);
    expect(session.planning.get('budget').currency).toBe('EUR');
    expect(session.startupNotices).toEqual([]);
  });

  test('an entry that cannot be read starts from its default, is kept aside untouched and is told once', async () => {
    const rows: Array<{ key: string; stored: string; part: string }> = [
      { key: entryKeys.draft, stored: '{"id":"doc_1","format":"feature"', part: 'script' },
      {
        key: entryKeys.draft,
        stored: '{"id":"d","format":"feature","blocks":[{"id":"a","type":"action"}]}',
        part: 'script',
      },
      { key: entryKeys.previs, stored: '[]', part: 'previs and references' },
      { key: entryKeys.production, stored: '7', part: 'production plan' },
      { key: entryKeys.later, stored: '{"id":"x"}', part: 'list of ideas for later' },
    ];
    for (const row of rows) {
      const storage = new MemoryStorage();
      storage.setItem(row.key, row.stored);
      const first = await open(storage);
      expect(first.session.startupNotices, row.stored).toEqual([
        `The saved ${row.part} couldn't be read, so this window started without it. The unreadable copy is kept aside in this window's storage, unchanged.`,
      ]);
      expect(storage.getItem(asideKey(row.key))).toBe(row.stored);
      // Opened again before anything was saved: already aside, so not told again.
      expect((await open(storage)).session.startupNotices).toEqual([]);
    }
    const storage = new MemoryStorage();
    storage.setItem(entryKeys.draft, '{broken');
    storage.setItem(entryKeys.budget, 'null');
    const both = await open(storage);
    expect(both.session.startupNotices[0]).toMatch(/^The saved script and budget couldn't be read/);
    expect(document(both.session).titlePage.title).toBe('The Last Round');
  });

  test('inside the app a sealed draft is read, and one sealed with another key is kept aside sealed', async () => {
    const key = await importFileKey(Buffer.from(keyText, 'base64'));
    const storage = new MemoryStorage();
    storage.setItem(entryKeys.draft, await encryptEntry(key, storedDraft));
    const { session } = await open(storage, appHost());
    expect(session.entries.mode).toBe('encrypted');
    expect(document(session).titlePage.title).toBe('Night Ferry');

    const foreign = await encryptEntry(await importFileKey(new Uint8Array(32)), storedDraft);
    const other = new MemoryStorage();
    other.setItem(entryKeys.draft, foreign);
    const reopened = await open(other, appHost());
    expect(document(reopened.session).titlePage.title).toBe('The Last Round');
    expect(other.getItem(asideKey(entryKeys.draft))).toBe(foreign);
    expect(reopened.session.startupNotices).toHaveLength(1);
  });

  test('inside the app without the file key, sealed work is left alone and the writer is told work is not saved to disk', async () => {
    const key = await importFileKey(Buffer.from(keyText, 'base64'));
    const storage = new MemoryStorage();
    const sealed = await encryptEntry(key, storedDraft);
    storage.setItem(entryKeys.draft, sealed);
    const host = new FakeHost({
      secret_get: () => {
        throw 'Keychain unavailable';
      },
      save_project: () => {
        throw 'Keychain unavailable';
      },
    });
    const { session } = await open(storage, host);
    expect(session.entries.mode).toBe('withheld');
    expect(session.startupNotices).toEqual([
      "Quillane can't reach the keychain, so your work isn't being saved to disk until the keychain is available. It is safe in this window; Save a Copy keeps a copy.",
    ]);
    session.commands.setTitlePage({ title: 'Changed' });
    session.autosave.flush();
    await session.entries.settled();
    expect(storage.getItem(entryKeys.draft)).toBe(sealed);
    expect(storage.getItem(asideKey(entryKeys.draft))).toBeNull();
    expect(JSON.parse(session.entries.read(entryKeys.draft)!).titlePage.title).toBe('Changed');
  });
});

describe('autosave', () => {
  function countingWrites(storage: MemoryStorage, key: string): { count: () => number; storage: KeyValueStorage } {
    let writes = 0;
    const original = storage.setItem.bind(storage);
    storage.setItem = (name, value) => {
      if (name === key) writes++;
      original(name, value);
    };
    return { count: () => writes, storage };
  }

  test('two edits 300 ms apart write the draft once, 400 ms after the second; the project file follows 2,000 ms after it', async () => {
    vi.useFakeTimers();
    const storage = new MemoryStorage();
    const draftWrites = countingWrites(storage, entryKeys.draft);
    const host = appHost();
    const { session } = await open(storage, host);
    await session.entries.settled();

    session.commands.setTitlePage({ title: 'Lamp' });
    expect(session.status.current).toEqual({ state: 'saving' });
    await vi.advanceTimersByTimeAsync(300);
    session.commands.setTitlePage({ title: 'Lamplighter: Act 1' });
    await vi.advanceTimersByTimeAsync(399);
    await session.entries.settled();
    expect(draftWrites.count()).toBe(0);
    await vi.advanceTimersByTimeAsync(1);
    await session.entries.settled();
    expect(draftWrites.count()).toBe(1);
    expect(storage.getItem(entryKeys.draft)!.startsWith('qlx1:')).toBe(true);
    expect(JSON.parse(session.entries.read(entryKeys.draft)!).titlePage.title).toBe('Lamplighter: Act 1');

    await vi.advanceTimersByTimeAsync(1_599);
    expect(host.callsOf('save_project')).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    const saves = host.callsOf('save_project');
    expect(saves).toHaveLength(1);
    expect(saves[0].name).toBe('Lamplighter Act 1');
    const project = JSON.parse(saves[0].contents as string);
    expect(Object.keys(project)).toEqual(['app', 'version', 'document', 'previs', 'production', 'budget', 'later']);
    expect(project.document.titlePage.title).toBe('Lamplighter: Act 1');
    expect(session.status.current).toMatchObject({ state: 'saved', place: 'mac' });
  });

  test('in a browser the draft is written plain and the status becomes saved in this browser', async () => {
    vi.useFakeTimers();
    const { session, storage } = await open();
    session.commands.setTitlePage({ title: 'Plain' });
    await vi.advanceTimersByTimeAsync(400);
    expect(JSON.parse(storage.getItem(entryKeys.draft)!).titlePage.title).toBe('Plain');
    expect(session.status.current).toMatchObject({ state: 'saved', place: 'browser' });
  });

  test('a project file save that fails sets the error status and raises the notice, without the host sentence', async () => {
    vi.useFakeTimers();
    const host = appHost().on('save_project', () => {
      throw 'Could not write the project';
    });
    const { session, notices } = await open(new MemoryStorage(), host);
    session.commands.setTitlePage({ title: 'X' });
    await vi.advanceTimersByTimeAsync(2_000);
    expect(session.status.current).toEqual({ state: 'error' });
    expect(notices.text).toBe(
      "Autosave to the project file didn't go through. Your work is safe in this window; Save project keeps a copy.",
    );
  });

  test('a change just before the page is hidden or closed is written then, not lost in the wait', async () => {
    for (const event of ['pagehide', 'beforeunload', 'visibilitychange']) {
      const host = appHost();
      const { session, storage, target } = await open(new MemoryStorage(), host);
      await session.entries.settled();
      session.commands.setTitlePage({ title: `Before ${event}` });
      target.dispatchEvent(new Event(event));
      expect(host.callsOf('save_project'), event).toHaveLength(1);
      expect(JSON.parse(host.callsOf('save_project')[0].contents as string).document.titlePage.title).toBe(
        `Before ${event}`,
      );
      await session.entries.settled();
      expect(JSON.parse(session.entries.read(entryKeys.draft)!).titlePage.title).toBe(`Before ${event}`);
      expect(storage.getItem(entryKeys.draft)!.startsWith('qlx1:'), event).toBe(true);
      expect(session.autosave.pending).toBe(false);
      session.autosave.stop();
    }
  });

  test('planning parts are written to their entries at once', async () => {
    const { session, storage } = await open();
    session.planning.set('later', [{ id: 'l1', text: 'Fog?', done: false, at: 1 }]);
    expect(JSON.parse(storage.getItem(entryKeys.later)!)).toEqual([{ id: 'l1', text: 'Fog?', done: false, at: 1 }]);
  });
});
