import { createCipheriv, createDecipheriv, randomBytes } from 'node:crypto';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { MemoryStorage } from '../../platform/storage';
import { decryptEntry, encryptEntry, importFileKey } from './entryCipher';
import { asideKey, entryKeys, LocalEntries } from './localEntries';

const keyBytes = Uint8Array.from({ length: 32 }, (_, i) => i * 7 + 1);
const draft = '{"id":"doc_1","format":"feature","titlePage":{},"blocks":[]}';

// How the host seals: OpenSSL's AES-256-GCM, nonce ‖ ciphertext ‖ tag, no additional data.
function sealAsHost(text: string): string {
  const nonce = randomBytes(12);
  const cipher = createCipheriv('aes-256-gcm', keyBytes, nonce);
  const body = Buffer.concat([cipher.update(text, 'utf8'), cipher.final()]);
  return 'qlx1:' + Buffer.concat([nonce, body, cipher.getAuthTag()]).toString('base64');
}

function openAsHost(value: string): string {
  const bytes = Buffer.from(value.slice('qlx1:'.length), 'base64');
  const decipher = createDecipheriv('aes-256-gcm', keyBytes, bytes.subarray(0, 12));
  decipher.setAuthTag(bytes.subarray(bytes.length - 16));
  return Buffer.concat([decipher.update(bytes.subarray(12, bytes.length - 16)), decipher.final()]).toString('utf8');
}

async function withKey() {
  return { key: await importFileKey(keyBytes) };
}

afterEach(() => {
  vi.restoreAllMocks();
});

describe('encrypted entries', () => {
  test('the host opens what the interface seals, and the other way round', async () => {
    const key = await importFileKey(keyBytes);
    const text = 'Odile — “Last round.” 🕯️';
    const sealed = await encryptEntry(key, text);
    expect(sealed).toMatch(/^qlx1:[A-Za-z0-9+/]+={0,2}$/);
    expect(Buffer.from(sealed.slice(5), 'base64').length).toBe(12 + new TextEncoder().encode(text).length + 16);
    expect(openAsHost(sealed)).toBe(text);
    expect(await decryptEntry(key, sealAsHost(text))).toBe(text);
  });

  test('a damaged value, another key or a non-canonical encoding reads as nothing', async () => {
    const key = await importFileKey(keyBytes);
    const sealed = sealAsHost('text');
    const flipped = Buffer.from(sealed.slice(5), 'base64');
    flipped[20] ^= 1;
    const otherKey = await importFileKey(new Uint8Array(32));
    expect(await decryptEntry(key, 'qlx1:' + flipped.toString('base64'))).toBeNull();
    expect(await decryptEntry(otherKey, sealed)).toBeNull();
    expect(await decryptEntry(key, sealed + '\n')).toBeNull();
    expect(await decryptEntry(key, 'qlx1:AAAA')).toBeNull();
  });

  test('inside the app a plain value found at start-up is read and stored again sealed; in a browser it stays plain', async () => {
    const inside = new MemoryStorage();
    inside.setItem(entryKeys.draft, draft);
    const entries = await LocalEntries.open(inside, await withKey());
    expect(entries.mode).toBe('encrypted');
    expect(entries.found(entryKeys.draft)).toEqual({ text: draft, stored: draft });
    await entries.settled();
    const stored = inside.getItem(entryKeys.draft)!;
    expect(stored.startsWith('qlx1:')).toBe(true);
    expect(openAsHost(stored)).toBe(draft);
    expect(entries.read(entryKeys.draft)).toBe(draft);

    const browser = new MemoryStorage();
    browser.setItem(entryKeys.draft, draft);
    const plain = await LocalEntries.open(browser, null);
    plain.write(entryKeys.later, '[]');
    await plain.settled();
    expect(browser.getItem(entryKeys.draft)).toBe(draft);
    expect(browser.getItem(entryKeys.later)).toBe('[]');
  });

  test('the display name is never sealed', async () => {
    const storage = new MemoryStorage();
    const entries = await LocalEntries.open(storage, await withKey());
    entries.write(entryKeys.name, 'Mara');
    await entries.settled();
    expect(storage.getItem(entryKeys.name)).toBe('Mara');
  });

  test('an older write whose sealing finishes last does not replace a newer one', async () => {
    const storage = new MemoryStorage();
    const entries = await LocalEntries.open(storage, await withKey());
    const encrypt = crypto.subtle.encrypt.bind(crypto.subtle);
    let releaseFirst!: () => void;
    const firstHeld = new Promise<void>((resolve) => (releaseFirst = resolve));
    let calls = 0;
    vi.spyOn(crypto.subtle, 'encrypt').mockImplementation(async (...args) => {
      const mine = ++calls;
      const sealed = await encrypt(...args);
      if (mine === 1) await firstHeld;
      return sealed;
    });

    entries.write(entryKeys.draft, 'older');
    entries.write(entryKeys.draft, 'newer');
    expect(entries.read(entryKeys.draft)).toBe('newer');
    await vi.waitFor(() => expect(storage.getItem(entryKeys.draft)).not.toBeNull());
    releaseFirst();
    await entries.settled();
    expect(openAsHost(storage.getItem(entryKeys.draft)!)).toBe('newer');
  });

  test('without the file key inside the app, sealed work is never overwritten and changes stay in memory', async () => {
    const storage = new MemoryStorage();
    const sealed = sealAsHost(draft);
    storage.setItem(entryKeys.draft, sealed);
    storage.setItem(entryKeys.later, '[]');
    const entries = await LocalEntries.open(storage, { failed: 'Keychain unavailable' });
    expect(entries.mode).toBe('withheld');
    expect(entries.found(entryKeys.draft)).toBeNull();
    expect(entries.found(entryKeys.later)).toEqual({ text: '[]', stored: '[]' });

    entries.write(entryKeys.draft, '{"new":true}');
    entries.write(entryKeys.later, '[{"id":"x"}]');
    await entries.settled();
    expect(storage.getItem(entryKeys.draft)).toBe(sealed);
    expect(storage.getItem(entryKeys.later)).toBe('[]');
    expect(entries.read(entryKeys.draft)).toBe('{"new":true}');
  });

  test('a value kept aside is kept once, beside any kept before', () => {
    const storage = new MemoryStorage();
    return LocalEntries.open(storage, null).then((entries) => {
      expect(entries.keepAside(entryKeys.draft, '{broken')).toBe(true);
      expect(entries.keepAside(entryKeys.draft, '{broken')).toBe(false);
      expect(entries.keepAside(entryKeys.draft, '{other')).toBe(true);
      expect(storage.getItem(asideKey(entryKeys.draft))).toBe('{broken');
      expect(storage.getItem(`${asideKey(entryKeys.draft)}.2`)).toBe('{other');
    });
  });

  test('when the aside copy cannot be stored, the entry is not written again this session', async () => {
    const storage = new MemoryStorage();
    storage.setItem(entryKeys.draft, '{broken');
    // Full just when the aside copy comes, as a large one may find it.
    const refusingAside = {
      getItem: (key: string) => storage.getItem(key),
      setItem: (key: string, value: string) => !key.startsWith('quillane.unreadable.') && storage.setItem(key, value),
      removeItem: (key: string) => storage.removeItem(key),
    };
    const entries = await LocalEntries.open(refusingAside, null);
    expect(entries.keepAside(entryKeys.draft, '{broken')).toBe(true);
    entries.write(entryKeys.draft, draft);
    entries.write(entryKeys.later, '[]');
    expect(storage.getItem(entryKeys.draft)).toBe('{broken');
    expect(storage.getItem(entryKeys.later)).toBe('[]');
  });
});
