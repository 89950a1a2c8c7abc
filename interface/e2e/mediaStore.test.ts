import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, type RunningApp } from './support/browser';

describe('the media store in Chromium\'s IndexedDB', () => {
  let app: RunningApp;
  let page: Page;

  beforeAll(async () => {
    app = await openApp();
    page = await app.context.newPage();
    await page.goto(app.url);
    await page.waitForFunction(() => window.__quillaneMedia !== undefined);
  });
  afterAll(async () => {
    await app?.close();
  });

  test('a file is kept by media id in "quillane-media", read back whole after a reload, and deleted', async () => {
    const stored = await page.evaluate(
      async () => {
        const media = window.__quillaneMedia!;
        const bytes = Uint8Array.from({ length: 70_000 }, (_, i) => (i * 7) % 256);
        await media.put('m_shot', new File([bytes], 'shot.png', { type: 'image/png' }));
        // What another reader of the database finds: version 1, one store "files", the bytes under the id.
        const raw = await new Promise<IDBDatabase>((resolve, reject) => {
          const request = indexedDB.open('quillane-media');
          request.onsuccess = () => resolve(request.result);
          request.onerror = () => reject(request.error);
        });
        const value = await new Promise<unknown>((resolve) => {
          const request = raw.transaction('files').objectStore('files').get('m_shot');
          request.onsuccess = () => resolve(request.result);
        });
        raw.close();
        return {
          version: raw.version,
          stores: [...raw.objectStoreNames],
          rawLength: value instanceof Uint8Array ? value.length : null,
          missing: await media.get('m_other'),
          hasOther: await media.has('m_other'),
        };
      },
    );
    expect(stored).toEqual({ version: 1, stores: ['files'], rawLength: 70_000, missing: null, hasOther: false });

    await page.reload();
    await page.waitForFunction(() => window.__quillaneMedia !== undefined);
    const after = await page.evaluate(
      async () => {
        const media = window.__quillaneMedia!;
        const bytes = await media.get('m_shot');
        const same = bytes !== null && bytes.length === 70_000 && bytes.every((byte, i) => byte === (i * 7) % 256);
        const had = await media.has('m_shot');
        await media.delete('m_shot');
        await media.delete('m_shot');
        return { same, had, has: await media.has('m_shot'), bytes: await media.get('m_shot') };
      },
    );
    expect(after).toEqual({ same: true, had: true, has: false, bytes: null });
  });

  test('an upload over 512 MB is refused by its size before any byte is read, and nothing is written', async () => {
    const refused = await page.evaluate(
      async (limit) => {
        const media = window.__quillaneMedia!;
        const upload = (name: string, size: number) => {
          const reads: string[] = [];
          const file = { name, size, arrayBuffer: async () => (reads.push(name), new Uint8Array([1, 2, 3]).buffer) };
          return { file, reads };
        };
        const over = upload('Final cut.mov', limit + 1);
        const error = await media.put('m_big', over.file).then(
          () => null,
          (reason: Error) => reason.message,
        );
        const at = upload('At the limit.mov', limit);
        await media.put('m_limit', at.file);
        const result = { error, overRead: over.reads, stored: await media.has('m_big'), atLimit: await media.has('m_limit') };
        await media.delete('m_limit');
        return result;
      },
      536_870_912,
    );
    expect(refused).toEqual({ error: 'Final cut.mov is larger than 512 MB.', overRead: [], stored: false, atLimit: true });
  });

  test('a database this version cannot open gives a sentence, and the store works again once it is gone', async () => {
    const page2 = await app.context.newPage();
    await page2.goto(app.url);
    await page2.waitForFunction(() => window.__quillaneMedia !== undefined);
    const answers = await page2.evaluate(
      async () => {
        const deleteDatabase = () =>
          new Promise<void>((resolve) => {
            const request = indexedDB.deleteDatabase('quillane-media');
            request.onsuccess = () => resolve();
          });
        // A later version of the app has moved the database on.
        await new Promise<void>((resolve) => {
          const request = indexedDB.open('quillane-media', 2);
          request.onsuccess = () => {
            request.result.close();
            resolve();
          };
        });
        const media = window.__quillaneMedia!;
        const failed = await media.has('m_any').then(
          () => null,
          (reason: Error) => reason.message,
        );
        await deleteDatabase();
        const works = await media.has('m_any');
        return { failed, works };
      },
    );
    expect(answers).toEqual({ failed: "This browser won't keep media files, so uploads can't be stored on this device.", works: false });
    await page2.close();
  });
});
