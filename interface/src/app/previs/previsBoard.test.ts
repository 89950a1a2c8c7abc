import { readFileSync } from 'node:fs';
import { beforeEach, describe, expect, test, vi } from 'vitest';
import { loadCore } from '../../core/loadCore';
import type { Core } from '../../core/core';
import type { MediaEntry } from '../../core/postTypes';
import { noticeEvent } from '../feedback/notices';
import { MediaStoreError, type MediaStore, type MediaUpload } from '../project/mediaStore';
import { PlanningParts } from '../project/planningParts';
import { countBy, filedUnder, firstBytesText, PrevisBoard, type PickedFile } from './previsBoard';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

let notices: string[] = [];
let core: Core;

beforeEach(async () => {
  notices = [];
  const target = new EventTarget();
  target.addEventListener(noticeEvent, (event) => notices.push((event as CustomEvent<string>).detail));
  vi.stubGlobal('window', target);
  core ??= await loadCore({ wasmBinary });
});

const png = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]);
const text = (value: string) => new TextEncoder().encode(value);

function picked(name: string, type: string, bytes: Uint8Array, size = bytes.length): PickedFile & { reads: number } {
  return {
    name,
    type,
    size,
    reads: 0,
    async arrayBuffer() {
      this.reads++;
      return bytes.slice().buffer;
    },
  };
}

/** A media store in memory whose writes wait until `release` is called, or fail when told to. */
function memoryStore() {
  const files = new Map<string, Uint8Array>();
  let hold: Promise<void> | null = null;
  let release = () => {};
  const store = {
    files,
    failWith: null as Error | null,
    holdWrites() {
      hold = new Promise((resolve) => (release = resolve));
      return () => release();
    },
    async put(id: string, file: MediaUpload) {
      if (store.failWith) throw store.failWith;
      const bytes = new Uint8Array(await file.arrayBuffer());
      if (hold) await hold;
      files.set(id, bytes);
    },
    async get(id: string) {
      return files.get(id) ?? null;
    },
    async delete(id: string) {
      files.delete(id);
    },
  };
  return store;
}

function boardOver(media = memoryStore()) {
  const planning = new PlanningParts({ previs: { media: [], frames: [] }, later: [] });
  return { board: new PrevisBoard(core, planning, media as unknown as MediaStore), media, planning };
}

describe('uploads to the previs record', () => {
  test('the bytes are stored before the entry is added, and a change made meanwhile is kept', async () => {
    const { board, media } = boardOver();
    board.change('previs.addFrame', { sceneId: 's1', fields: {} });
    const release = media.holdWrites();
    const uploading = board.upload(picked('C:\\boards\\look.png', 'image/png', png), { category: 'lookbook', sceneId: 's1' });
    await Promise.resolve();
    expect(board.record.media).toEqual([]);
    board.change('previs.addFrame', { sceneId: 's1', fields: { caption: 'while storing' } });
    release();
    const entry = await uploading;
    expect(entry).toMatchObject({ name: 'look.png', kind: 'image', category: 'lookbook', sceneId: 's1' });
    expect(board.record.media).toEqual([entry]);
    expect(board.record.frames.map((frame) => frame.caption)).toEqual(['', 'while storing']);
    expect(media.files.get(entry!.id)).toEqual(png);
  });

  test('refusals add nothing and say why: too large (never read), a store failure, a non-image on the storyboard', async () => {
    const { board, media } = boardOver();
    const huge = picked('Final cut.mov', 'video/quicktime', png, 536_870_913);
    expect(await board.upload(huge, { category: 'previs' })).toBeNull();
    expect(huge.reads).toBe(0);

    await board.addPanels([picked('notes.txt', 'text/plain', text('INT. HOUSE'))], 's1');

    media.failWith = new MediaStoreError('look.png could not be stored on this device.');
    expect(await board.upload(picked('look.png', 'image/png', png), { category: 'previs' })).toBeNull();
    media.failWith = new Error('anything else');
    expect(await board.upload(picked('look.png', 'image/png', png), { category: 'previs' })).toBeNull();

    expect(board.record).toEqual({ media: [], frames: [] });
    expect(media.files.size).toBe(0);
    expect(notices).toEqual([
      'Final cut.mov is larger than 512 MB.',
      "notes.txt isn't an image, so it didn't become a panel.",
      'look.png could not be stored on this device.',
      'Upload failed.',
    ]);
  });

  test('dropped images become panels in order; removing their entry leaves the panels without an image and deletes the bytes', async () => {
    const { board, media } = boardOver();
    await board.addPanels([picked('a.png', 'image/png', png), picked('b.png', 'image/png', png)], 's1');
    const [first, second] = board.record.frames;
    expect([first.order, second.order]).toEqual([0, 1]);
    expect(board.record.media.map((entry) => [entry.name, entry.category])).toEqual([
      ['a.png', 'storyboard'],
      ['b.png', 'storyboard'],
    ]);
    expect(board.runningTime('s1')).toBe(':04');
    const id = first.assetId!;
    board.change('previs.updateFrame', { id: second.id, changes: { assetId: id } });
    await board.removeMedia(id);
    expect(board.record.frames.map((frame) => frame.assetId)).toEqual([undefined, undefined]);
    expect(media.files.has(id)).toBe(false);
  });
});

describe('previews of stored files', () => {
  async function shownAs(name: string, type: string, bytes: Uint8Array | null) {
    const { board, media } = boardOver();
    const entry = await board.upload(picked(name, type, bytes ?? png), { category: 'previs' });
    if (!bytes) media.files.delete(entry!.id);
    return (await board.stored(entry!)).kind;
  }

  test.each([
    ['a PNG', 'image', 'frame.png', 'image/png', png],
    ['SVG typed as an image', 'download', 'logo.svg', 'image/svg+xml', text('<svg onload="alert(1)">')],
    ['HTML named as a PDF', 'download', 'lookbook.pdf', 'text/html', text('<html><script>parent.x()</script>')],
    ['a real PDF', 'pdf', 'lookbook.pdf', '', text('%PDF-1.7\n')],
    ['a 3D file', 'download', 'set.glb', '', text('glTF')],
    ['a file not on this device', 'missing', 'frame.png', 'image/png', null],
  ] as const)('%s shows as %s', async (_, kind, name, type, bytes) => {
    expect(await shownAs(name, type, bytes)).toBe(kind);
  });

  test('downloads carry a name a file system takes', () => {
    const { board } = boardOver();
    const entry = { name: 'cut:v2?.mov' } as MediaEntry;
    expect(board.downloadName(entry)).toBe('cut v2 .mov');
  });

  test('the first bytes go to the core one character per byte', () => {
    expect(firstBytesText(new Uint8Array([0x89, 0x50, 0xff, 0]))).toBe('\u0089P\u00ff\u0000');
  });
});

test('files are filed under their scene, or the whole project when it has none or it is gone', () => {
  const scenes = new Set(['s1']);
  const entries = [{ sceneId: 's1' }, {}, { sceneId: 's_gone' }] as MediaEntry[];
  expect([...countBy(entries, (entry) => filedUnder(entry, scenes))]).toEqual([
    ['s1', 1],
    ['', 2],
  ]);
});
