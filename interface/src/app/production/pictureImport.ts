import { CoreError, type Core } from '../../core/core';

/** The longer side of a stored picture, in pixels. */
export const pictureSide = 900;
/** Larger files are not read at all. */
export const maxPictureBytes = 52_428_800;
const jpegQuality = 0.82;
/** The longest data URL an image item keeps. */
const maxDataUrl = 1_500_000;

/** A picture the core refused to read: too large, said in the sentence the writer reads. */
export class PictureRefused extends Error {
  override name = 'PictureRefused';
}

/** A file the writer chose: a `File` is one. */
export interface PictureFile {
  readonly size: number;
  readonly type: string;
  arrayBuffer(): Promise<ArrayBuffer>;
}

/** The size a picture is stored at: the longer side at most 900 pixels, each side at least 1. */
export function storedSize(width: number, height: number): { width: number; height: number } {
  const scale = Math.min(1, pictureSide / Math.max(width, height));
  return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
}

/**
 * A chosen picture as the data URL an image item stores: its pixel size read first by the core (a
 * small file may declare 30,000 × 30,000 pixels; over 50 megapixels is refused before anything is
 * decoded), then decoded, scaled, painted on white and written as JPEG. Null for a file that can't be
 * read as a picture, which is skipped without a word; `PictureRefused` for one that is too large.
 */
export async function importPicture(core: Core, file: PictureFile, maxLength = maxDataUrl): Promise<string | null> {
  if (file.size > maxPictureBytes) return null;
  let bytes: Uint8Array;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch {
    return null;
  }
  let declared: { width: number; height: number };
  try {
    declared = core.callBytes('picture.check', {}, bytes).result;
  } catch (error) {
    if (!(error instanceof CoreError)) throw error;
    if (error.message.startsWith('That picture is too large')) throw new PictureRefused(error.message);
    return null;
  }
  let picture: ImageBitmap;
  try {
    picture = await createImageBitmap(new Blob([bytes as BlobPart], { type: file.type }));
  } catch {
    return null;
  }
  try {
    // The decoder's size wins over the declared one, should they differ.
    let { width, height } = storedSize(picture.width || declared.width, picture.height || declared.height);
    const canvas = document.createElement('canvas');
    // A detailed picture can outgrow what its record keeps (a receipt keeps 400,000 characters), and
    // the reader would drop it on the next load: it is drawn smaller until it fits.
    for (let attempt = 0; attempt < 16; attempt++) {
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext('2d');
      if (!context) return null;
      context.fillStyle = '#ffffff';
      context.fillRect(0, 0, width, height);
      context.drawImage(picture, 0, 0, width, height);
      const url = canvas.toDataURL('image/jpeg', jpegQuality);
      if (url.length <= maxLength) return url;
      if (width === 1 && height === 1) break;
      ({ width, height } = shrunk(width, height, Math.sqrt(maxLength / url.length) * 0.95));
    }
    return null;
  } finally {
    picture.close();
  }
}

/** The size scaled by `factor` (below 1, and at most 0.9 so each try shrinks), each side at least 1. */
export function shrunk(width: number, height: number, factor: number): { width: number; height: number } {
  const scale = Math.min(0.9, factor);
  return { width: Math.max(1, Math.floor(width * scale)), height: Math.max(1, Math.floor(height * scale)) };
}

/** A picture's id: "img_", base-36 milliseconds and four random base-36 characters. */
export function pictureId(now = Date.now(), random: () => number = Math.random): string {
  let tail = '';
  for (let i = 0; i < 4; i++) tail += Math.floor(random() * 36).toString(36);
  return `img_${now.toString(36)}${tail}`;
}
