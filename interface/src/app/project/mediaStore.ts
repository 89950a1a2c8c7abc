import {
  mediaNoRoom,
  mediaNotRead,
  mediaNotRemoved,
  mediaNotStored,
  mediaStoreUnavailable,
  mediaTooLarge,
  mediaUnreadable,
} from './messages';

/** Uploads larger than this are refused before their bytes are read. */
export const maxMediaBytes = 536_870_912;

const databaseName = 'quillane-media';
const databaseVersion = 1;
const storeName = 'files';

/** A file to keep: a `File` is one. Its size is looked at before its bytes are read. */
export interface MediaUpload {
  readonly name: string;
  readonly size: number;
  arrayBuffer(): Promise<ArrayBuffer>;
}

/** A media store failure, with the sentence the user reads. */
export class MediaStoreError extends Error {
  override name = 'MediaStoreError';
}

function done(request: IDBRequest): Promise<unknown> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function committed(tx: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error);
  });
}

/**
 * The bytes of uploaded media files on this device, by media id, in the browser database
 * "quillane-media". The database is opened on first use.
 *
 *     const media = new MediaStore();
 *     await media.put('m_1', file);
 *     const bytes = await media.get('m_1'); // null when this device doesn't have them
 */
export class MediaStore {
  readonly #factory: () => IDBFactory;
  #database: Promise<IDBDatabase> | null = null;

  constructor(factory: () => IDBFactory = () => indexedDB) {
    this.#factory = factory;
  }

  /** Keeps the upload's bytes under `mediaId`, replacing any there; a refused upload writes nothing. */
  async put(mediaId: string, file: MediaUpload): Promise<void> {
    if (file.size > maxMediaBytes) throw new MediaStoreError(mediaTooLarge(file.name));
    let buffer: ArrayBuffer;
    try {
      buffer = await file.arrayBuffer();
    } catch {
      throw new MediaStoreError(mediaUnreadable(file.name));
    }
    // The size a file reports is what it had when chosen; the bytes are what counts.
    if (buffer.byteLength > maxMediaBytes) throw new MediaStoreError(mediaTooLarge(file.name));
    const tx = await this.#transaction('readwrite');
    try {
      tx.objectStore(storeName).put(new Uint8Array(buffer), mediaId);
      await committed(tx);
    } catch (error) {
      const full = error instanceof DOMException && error.name === 'QuotaExceededError';
      throw new MediaStoreError(full ? mediaNoRoom(file.name) : mediaNotStored(file.name));
    }
  }

  /** The bytes kept under `mediaId`, or null when this device doesn't have them. */
  async get(mediaId: string): Promise<Uint8Array | null> {
    const value = await this.#read((store) => store.get(mediaId));
    if (value === undefined) return null;
    if (value instanceof Uint8Array) return value;
    if (value instanceof ArrayBuffer) return new Uint8Array(value);
    throw new MediaStoreError(mediaNotRead);
  }

  async has(mediaId: string): Promise<boolean> {
    return ((await this.#read((store) => store.count(mediaId))) as number) > 0;
  }

  /** Removes the bytes kept under `mediaId`; nothing there is no failure. */
  async delete(mediaId: string): Promise<void> {
    const tx = await this.#transaction('readwrite');
    try {
      tx.objectStore(storeName).delete(mediaId);
      await committed(tx);
    } catch {
      throw new MediaStoreError(mediaNotRemoved);
    }
  }

  async #read(ask: (store: IDBObjectStore) => IDBRequest): Promise<unknown> {
    const tx = await this.#transaction('readonly');
    try {
      return await done(ask(tx.objectStore(storeName)));
    } catch {
      throw new MediaStoreError(mediaNotRead);
    }
  }

  async #transaction(mode: IDBTransactionMode): Promise<IDBTransaction> {
    const database = await this.#open();
    try {
      return database.transaction(storeName, mode);
    } catch {
      // Closed under us: the next call opens it again.
      if (this.#database) this.#database = null;
      throw new MediaStoreError(mediaStoreUnavailable);
    }
  }

  #open(): Promise<IDBDatabase> {
    if (this.#database) return this.#database;
    const opening = new Promise<IDBDatabase>((resolve, reject) => {
      let request: IDBOpenDBRequest;
      try {
        request = this.#factory().open(databaseName, databaseVersion);
      } catch {
        // No IndexedDB at all, or one refused outright (some private windows).
        reject(new MediaStoreError(mediaStoreUnavailable));
        return;
      }
      request.onupgradeneeded = () => {
        const database = request.result;
        if (!database.objectStoreNames.contains(storeName)) database.createObjectStore(storeName);
      };
      request.onsuccess = () => {
        const database = request.result;
        // Another tab opening a newer version, or the browser closing it: open again next time.
        const forget = () => {
          database.close();
          if (this.#database === opening) this.#database = null;
        };
        database.onversionchange = forget;
        database.onclose = forget;
        resolve(database);
      };
      request.onerror = () => reject(new MediaStoreError(mediaStoreUnavailable));
    });
    this.#database = opening;
    // A failed opening is tried again on the next call.
    opening.catch(() => {
      if (this.#database === opening) this.#database = null;
    });
    return opening;
  }
}
