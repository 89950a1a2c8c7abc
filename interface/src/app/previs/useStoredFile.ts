import { useEffect, useState } from 'react';
import type { MediaEntry, PreviewKind } from '../../core/postTypes';
import type { PrevisBoard } from './previsBoard';

export type StoredFile =
  | { kind: 'loading' }
  | { kind: Exclude<PreviewKind, 'missing'>; bytes: Uint8Array; url: string | null }
  | { kind: 'missing' };

// Image, video and audio elements sniff their own bytes; the address carries no type, so no stored
// `mime` ever decides how the web view treats the file.
const playable = new Set<PreviewKind>(['image', 'video', 'audio']);

/** An entry's bytes from this device's media store, with how they may be shown; the address lives while the entry is drawn. */
export function useStoredFile(board: PrevisBoard, entry: MediaEntry | undefined): StoredFile {
  const [file, setFile] = useState<StoredFile>({ kind: 'loading' });
  useEffect(() => {
    if (!entry) return;
    let gone = false;
    let url: string | null = null;
    setFile({ kind: 'loading' });
    void board.stored(entry).then(({ kind, bytes }) => {
      if (gone) return;
      if (kind === 'missing' || !bytes) {
        setFile({ kind: 'missing' });
        return;
      }
      url = playable.has(kind) ? URL.createObjectURL(new Blob([bytes as BlobPart])) : null;
      setFile({ kind, bytes, url });
    });
    return () => {
      gone = true;
      if (url) URL.revokeObjectURL(url);
    };
    // A new upload always has a new id: the id names the bytes.
  }, [board, entry?.id]);
  return entry ? file : { kind: 'missing' };
}
