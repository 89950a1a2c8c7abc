import { useCallback, useSyncExternalStore } from 'react';
import type { Core, CoreOps, OpName } from '../../core/core';
import type { MediaEntry, PrevisRecord, PreviewKind } from '../../core/postTypes';
import { attempt } from '../feedback/refusal';
import { raiseNotice } from '../feedback/notices';
import { MediaStoreError, type MediaStore } from '../project/mediaStore';
import type { PlanningParts, Previs } from '../project/planningParts';

export const uploadFailed = 'Upload failed.';

export function notAnImage(name: string): string {
  return `${name} isn't an image, so it didn't become a panel.`;
}

/** Where a file is filed, as the boards show it: its scene, or '' for the whole project (a gone scene included). */
export function filedUnder(entry: MediaEntry, sceneIds: ReadonlySet<string>): string {
  return entry.sceneId && sceneIds.has(entry.sceneId) ? entry.sceneId : '';
}

/** How many of `items` each key has. */
export function countBy<T>(items: readonly T[], key: (item: T) => string): Map<string, number> {
  const counts = new Map<string, number>();
  for (const item of items) counts.set(key(item), (counts.get(key(item)) ?? 0) + 1);
  return counts;
}

/** The first bytes of a stored file as the core's preview check reads them: one character per byte. */
export function firstBytesText(bytes: Uint8Array): string {
  return String.fromCharCode(...bytes.subarray(0, 16));
}

/** "1 panel", "3 panels"; "1 file", "3 files". */
export function counted(count: number, word: 'panel' | 'file'): string {
  return `${count} ${word}${count === 1 ? '' : 's'}`;
}

type PrevisOp = { [K in OpName]: CoreOps[K]['args'] extends { previs: PrevisRecord } ? K : never }[OpName];
type WithoutRecord<K extends PrevisOp> = Omit<CoreOps[K]['args'], 'previs'>;

/** A file to upload: a `File` is one. */
export interface PickedFile {
  readonly name: string;
  readonly size: number;
  readonly type: string;
  arrayBuffer(): Promise<ArrayBuffer>;
}

/**
 * The previs record of the open project, changed through the core, with the bytes of its files in
 * the media store. Uploads keep the bytes first and add the entry only once they are stored.
 */
export class PrevisBoard {
  readonly #core: Core;
  readonly #planning: PlanningParts;
  readonly #media: MediaStore;

  constructor(core: Core, planning: PlanningParts, media: MediaStore) {
    this.#core = core;
    this.#planning = planning;
    this.#media = media;
  }

  get record(): PrevisRecord {
    return this.#planning.get('previs') as unknown as PrevisRecord;
  }

  #keep(record: PrevisRecord): void {
    this.#planning.set('previs', record as unknown as Previs);
  }

  /** Runs a previs op on the current record and keeps what it answers; a refusal goes to the notice bar. */
  change<K extends PrevisOp>(op: K, args: WithoutRecord<K>): void {
    const answer = attempt(() => this.#core.call(op, { ...args, previs: this.record } as CoreOps[K]['args']));
    if (answer === undefined) return;
    // Most ops answer the record; adding a frame answers it with the new id.
    const reply = answer as PrevisRecord | { previs: PrevisRecord };
    this.#keep('frames' in reply ? reply : reply.previs);
  }

  runningTime(sceneId: string): string {
    return this.#core.call('previs.runningTime', { previs: this.record, sceneId }).text;
  }

  /**
   * Stores a file's bytes and then adds its entry; answers the entry, or null when refused (the
   * reason is on the notice bar). `imagesOnly` leaves any other kind of file out.
   */
  async upload(
    file: PickedFile,
    options: { category: string; sceneId?: string; imagesOnly?: boolean },
  ): Promise<MediaEntry | null> {
    const refusal = this.#core.call('previs.uploadRefusal', { name: file.name, size: file.size });
    if (refusal) {
      raiseNotice(refusal);
      return null;
    }
    const added = attempt(() =>
      this.#core.call('previs.addMedia', {
        previs: this.record,
        name: file.name,
        mime: file.type,
        size: file.size,
        category: options.category,
        ...(options.sceneId ? { sceneId: options.sceneId } : {}),
      }),
    );
    if (!added) return null;
    const { entry } = added;
    if (options.imagesOnly && entry.kind !== 'image') {
      raiseNotice(notAnImage(entry.name));
      return null;
    }
    try {
      await this.#media.put(entry.id, file);
    } catch (error) {
      raiseNotice(error instanceof MediaStoreError ? error.message : uploadFailed);
      return null;
    }
    // Other changes may have been made while the bytes were stored: the entry joins the record as it is now.
    const now = this.record;
    this.#keep({ ...now, media: [...now.media, entry] });
    return entry;
  }

  /** Images become new panels of the scene, in the order given; other files are left out. */
  async addPanels(files: readonly PickedFile[], sceneId: string): Promise<void> {
    for (const file of files) {
      const entry = await this.upload(file, { category: 'storyboard', sceneId, imagesOnly: true });
      if (entry) this.change('previs.addFrame', { sceneId, fields: { assetId: entry.id } });
    }
  }

  /** Puts an image on a panel in place of the one it had. */
  async replaceImage(frameId: string, sceneId: string, file: PickedFile): Promise<void> {
    const entry = await this.upload(file, { category: 'storyboard', sceneId, imagesOnly: true });
    if (entry) this.change('previs.updateFrame', { id: frameId, changes: { assetId: entry.id } });
  }

  /** Removes the entry (its panels keep their place, without the image) and then its bytes. */
  async removeMedia(id: string): Promise<void> {
    this.change('previs.removeMedia', { id });
    try {
      await this.#media.delete(id);
    } catch (error) {
      if (error instanceof MediaStoreError) raiseNotice(error.message);
      else throw error;
    }
  }

  /** The stored bytes of an entry and how a card may show them. */
  async stored(entry: MediaEntry): Promise<{ kind: PreviewKind; bytes: Uint8Array | null }> {
    let bytes: Uint8Array | null = null;
    try {
      bytes = await this.#media.get(entry.id);
    } catch (error) {
      if (!(error instanceof MediaStoreError)) throw error;
    }
    const kind = this.#core.call('previs.previewKind', { entry, ...(bytes ? { firstBytes: firstBytesText(bytes) } : {}) });
    return { kind, bytes };
  }

  /** The name a download of the file carries: no folders, no characters a file system refuses. */
  downloadName(entry: MediaEntry): string {
    return this.#core.call('project.downloadName', { title: entry.name, fallback: 'file' });
  }
}

/** The previs record, drawn again whenever it changes. */
export function usePrevisRecord(planning: PlanningParts): PrevisRecord {
  const subscribe = useCallback((changed: () => void) => planning.subscribe((part) => part === 'previs' && changed()), [planning]);
  return useSyncExternalStore(subscribe, () => planning.get('previs') as unknown as PrevisRecord);
}
