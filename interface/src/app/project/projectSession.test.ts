import { readFileSync } from 'node:fs';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { loadCore } from '../../core/loadCore';
import { FakeHost } from '../../platform/fakeHost';
import { MemoryStorage, type KeyValueStorage } from '../../platform/storage';
import { Notices } from '../feedback/notices';
import { encryptEntry, importFileKey } from './entryCipher';
import { productionStoreOf } from '../production/productionStore';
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
    expect(productionStoreOf(session.store).records.budget).toEqual({ currency: 'USD', contingencyPct: 10, lines: [] });
    expect(productionStoreOf(session.store).records.production.tags).toEqual([]);
    expect(session.startupNotices).toEqual([]);
  });

  test('stored parts come back through their readers', async () => {
    const storage = new MemoryStorage();
    storage.setItem(entryKeys.draft, storedDraft);
    storage.setItem(entryKeys.previs, '{"media":[{"id":"m_1","name":"a.png"},{"name":"no id"}],"frames":[]}');
    storage.setItem(entryKeys.later, '[{"id":"l1","text":"Ending?","done":true,"at":"soon"}]');
    storage.setItem(entryKeys.budget, '{"currency":"EUR","contingencyPct":5,"lines":[]}');
    storage.setItem(entryKeys.production, '{"contacts":[{"id":"c1","name":"Ada","role":"Cast","shoeSize":9},{"id":"c1","name":"Twin","role":"Cast"}]}');
    const { session } = await open(storage);
    expect(document(session)).toEqual(JSON.parse(storedDraft));
    expect(session.store.core.call('workspace.history', {}).canUndo).toBe(false);
    expect(session.planning.get('previs').media).toEqual([{ id: 'm_1', name: 'a.png' }]);
    expect(session.planning.get('later')).toEqual([{ id: 'l1', text: 'Ending?', done: true, at: 0 }]);
    const { production, budget } = productionStoreOf(session.store).records;
    expect(budget.currency).toBe('EUR');
    expect(production.contacts).toEqual([{ id: 'c1', name: 'Ada', role: 'Cast' }]);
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

  test('a change of the production record is written at once, saved in the project file, and an undo is written too', async () => {
    vi.useFakeTimers();
    const host = appHost();
    const { session, storage } = await open(new MemoryStorage(), host);
    await session.entries.settled();
    const contact = { id: 'c1', name: 'Ada', role: 'Cast' };
    productionStoreOf(session.store).run('production.update', { collection: 'contacts', record: contact });
    await session.entries.settled();
    expect(JSON.parse(session.entries.read(entryKeys.production)!).contacts).toEqual([contact]);
    expect(storage.getItem(entryKeys.production)!.startsWith('qlx1:')).toBe(true);
    await vi.advanceTimersByTimeAsync(2_000);
    expect(JSON.parse(host.callsOf('save_project')[0].contents as string).production.contacts).toEqual([contact]);

    session.store.run('workspace.undo', { delta: false });
    await session.entries.settled();
    expect(JSON.parse(session.entries.read(entryKeys.production)!).contacts).toEqual([]);
  });
});

describe('a keychain that is locked, or not there at all', () => {
  const unavailable = () => {
    throw 'Keychain unavailable';
  };

  /** A desktop whose keychain starts locked and opens when the test says; the unlock prompt waits until then. */
  function lockedHost() {
    let open = false;
    let answerPrompt: (state: string) => void = () => {};
    const host = new FakeHost({
      secret_get: () => (open ? keyText : unavailable()),
      save_project: () => (open ? null : unavailable()),
      keychain_status: () => (open ? 'open' : 'locked'),
      keychain_unlock: () => new Promise((resolve) => (answerPrompt = resolve)),
    });
    return {
      host,
      unlock: () => {
        open = true;
        answerPrompt('open');
      },
    };
  }

  async function sealedDraftStorage(): Promise<{ storage: MemoryStorage; sealed: string }> {
    const key = await importFileKey(Buffer.from(keyText, 'base64'));
    const storage = new MemoryStorage();
    const sealed = await encryptEntry(key, storedDraft);
    storage.setItem(entryKeys.draft, sealed);
    return { storage, sealed };
  }

  test('locked at start-up: the status says so, the desktop is asked to unlock, and the sealed work comes back once it opens', async () => {
    const { storage } = await sealedDraftStorage();
    const key = await importFileKey(Buffer.from(keyText, 'base64'));
    storage.setItem(entryKeys.production, await encryptEntry(key, '{"contacts":[{"id":"c1","name":"Ada","role":"Cast"}]}'));
    const { host, unlock } = lockedHost();
    const { session, notices } = await open(storage, host);
    expect(session.status.current).toEqual({ state: 'held' });
    session.keychain.start(60_000);
    expect(host.callsOf('keychain_unlock')).toHaveLength(1);
    expect(session.autosave.holdsUnsavedWork).toBe(false);

    unlock();
    await vi.waitFor(() =>
      expect(session.toasts.current?.message).toBe('The keychain is available again, and your work is saved to disk.'),
    );
    expect(session.status.current).toMatchObject({ state: 'saved', place: 'mac' });
    expect(document(session).titlePage.title).toBe('Night Ferry');
    expect(productionStoreOf(session.store).records.production.contacts).toEqual([{ id: 'c1', name: 'Ada', role: 'Cast' }]);
    const saved = JSON.parse(host.callsOf('save_project').at(-1)!.contents as string);
    expect(saved.document.titlePage.title).toBe('Night Ferry');
    expect(saved.production.contacts).toEqual([{ id: 'c1', name: 'Ada', role: 'Cast' }]);
    expect(session.entries.mode).toBe('encrypted');
    expect(notices.text).toBeNull();
    session.keychain.stop();
  });

  test('work typed while locked is kept in the window, warned about on close, and saved once the keychain opens, the old seal kept aside', async () => {
    vi.useFakeTimers();
    const { storage, sealed } = await sealedDraftStorage();
    const { host, unlock } = lockedHost();
    host.on('keychain_unlock', () => 'locked'); // the writer dismissed the prompt
    const { session } = await open(storage, host);
    session.keychain.start(5_000);
    session.commands.setTitlePage({ title: 'Typed While Locked' });
    expect(session.status.current).toEqual({ state: 'held' });
    await vi.advanceTimersByTimeAsync(2_000);
    expect(session.status.current).toEqual({ state: 'held' });
    expect(storage.getItem(entryKeys.draft)).toBe(sealed);
    expect(session.autosave.holdsUnsavedWork).toBe(true);
    session.commands.saveCopy();
    expect(session.autosave.holdsUnsavedWork).toBe(false);
    session.commands.setTitlePage({ title: 'Typed While Locked' + '!' });
    expect(session.autosave.holdsUnsavedWork).toBe(true);

    // Opened elsewhere (another app, or the prompt of a later try): the next look finds it.
    unlock();
    await vi.advanceTimersByTimeAsync(5_000);
    vi.useRealTimers();
    await vi.waitFor(() =>
      expect(session.toasts.current?.message).toBe('The keychain is available again, and your work is saved to disk.'),
    );
    expect(session.status.current).toMatchObject({ state: 'saved', place: 'mac' });
    await session.entries.settled();
    expect(document(session).titlePage.title).toBe('Typed While Locked!');
    expect(storage.getItem(asideKey(entryKeys.draft))).toBe(sealed);
    expect(storage.getItem(entryKeys.draft)).not.toBe(sealed);
    expect(JSON.parse(session.entries.read(entryKeys.draft)!).titlePage.title).toBe('Typed While Locked!');
    expect(JSON.parse(host.callsOf('save_project').at(-1)!.contents as string).document.titlePage.title).toBe(
      'Typed While Locked!',
    );
    expect(session.autosave.holdsUnsavedWork).toBe(false);
    session.keychain.stop();
  });

  test('with no keychain at all the work is kept plain, said once, and found again by the next window', async () => {
    vi.useFakeTimers();
    const storage = new MemoryStorage();
    const noKeychain = () =>
      new FakeHost({ secret_get: unavailable, save_project: unavailable, keychain_status: () => 'absent' });
    const first = await open(storage, noKeychain());
    expect(first.session.entries.mode).toBe('plain');
    expect(first.session.startupNotices).toEqual([
      'This computer has no keychain, so Quillane keeps your work on disk without encrypting it.',
    ]);
    first.session.commands.setTitlePage({ title: 'No Keyring Here' });
    await vi.advanceTimersByTimeAsync(2_000);
    expect(first.session.status.current).toMatchObject({ state: 'saved', place: 'unencrypted' });
    expect(first.notices.text).toBeNull();
    first.session.autosave.stop();

    const second = await open(storage, noKeychain());
    expect(document(second.session).titlePage.title).toBe('No Keyring Here');
  });

  test('with no keychain at all, work sealed before is never written over by plain text or defaults', async () => {
    const { storage, sealed } = await sealedDraftStorage();
    const host = new FakeHost({ secret_get: unavailable, keychain_status: () => 'absent' });
    const { session } = await open(storage, host);
    expect(session.entries.mode).toBe('withheld');
    expect(session.status.current).toEqual({ state: 'held' });
    session.keychain.start(10);
    expect(host.callsOf('keychain_unlock')).toHaveLength(0);
    session.commands.setTitlePage({ title: 'Changed' });
    session.autosave.flush();
    await session.entries.settled();
    expect(storage.getItem(entryKeys.draft)).toBe(sealed);
  });
});
