import { useEffect } from 'react';
import type { Host } from '../../platform/host';
import { decodeBase64 } from './base64';
import type { OpenableFile, ProjectCommands } from './projectCommands';

/** A file the desktop handed the app, as the host read it. */
export interface OpenedFilePayload {
  name: string;
  data?: string;
  problem?: 'unreadable' | 'too-large';
}

/** The host's reading as a file for the open flow, which says itself why one can't be opened. */
export function openedFile({ name, data, problem }: OpenedFilePayload): OpenableFile {
  const bytes = data === undefined ? null : decodeBase64(data);
  if (problem === 'too-large') return { name, size: Number.POSITIVE_INFINITY, arrayBuffer: () => Promise.reject(new Error(problem)) };
  if (!bytes) return { name, size: 0, arrayBuffer: () => Promise.reject(new Error('unreadable')) };
  return { name, size: bytes.byteLength, arrayBuffer: async () => bytes.buffer };
}

/**
 * Opens, as Open would, each file the desktop hands the app: `quillane-desktop FILE`, a script opened
 * from the file manager, or one a second launch passed to this window.
 */
export function useOpenedFiles(host: Host, commands: ProjectCommands): void {
  useEffect(() => {
    if (!host.inside) return;
    let unlisten: (() => Promise<void>) | null = null;
    let gone = false;
    // One after another, so the last file handed over is the one left open.
    let queue = Promise.resolve();
    host
      .listen<OpenedFilePayload>('open-file', (payload) => {
        queue = queue
          .then(() => commands.open(openedFile(payload)))
          .catch((reason: unknown) => console.error(`${payload.name} could not be opened:`, reason));
      })
      .then((stop) => {
        if (gone) void stop();
        else unlisten = stop;
      }, (reason: unknown) => console.error('Files handed to the app could not be opened:', reason));
    return () => {
      gone = true;
      void unlisten?.();
    };
  }, [host, commands]);
}
