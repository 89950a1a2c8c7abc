import { raiseNotice } from '../../app/feedback/notices';
import { importPicture, PictureRefused } from '../../app/production/pictureImport';
import type { Core } from '../../core/core';

/**
 * The chosen files as stored pictures, at most `room` of them. A file that isn't a picture is
 * skipped without a word; one too large to decode says so in the notice bar.
 */
export async function importPictures(core: Core, files: readonly File[], room: number): Promise<string[]> {
  const pictures: string[] = [];
  for (const file of files.slice(0, Math.max(0, room))) {
    try {
      const src = await importPicture(core, file);
      if (src) pictures.push(src);
    } catch (error) {
      if (!(error instanceof PictureRefused)) throw error;
      raiseNotice(error.message);
    }
  }
  return pictures;
}
