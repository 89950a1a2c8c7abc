// The reading worker: its own core reads one file at a time, away from the open project. A file
// that exhausts its memory or stack breaks only this worker, which the window then replaces.
import type { Core } from '../../../core/core';
import { loadCore } from '../../../core/loadCore';
import type { PositionedPage } from '../../../core/scriptTypes';
import { runImport } from './importProcedure';
import type { FromReader, ToReader } from './readingMessages';

// The worker's own scope; the project's types are the window's.
const scope = self as unknown as {
  postMessage(message: FromReader): void;
  onmessage: ((event: MessageEvent<ToReader>) => void) | null;
  close(): void;
};

let core: Promise<Core> | undefined;
let pagesWanted: ((pages: PositionedPage[] | null) => void) | undefined;

function answer(message: FromReader): void {
  scope.postMessage(message);
}

async function read(request: Extract<ToReader, { type: 'read' }>): Promise<void> {
  try {
    core ??= loadCore();
    const outcome = await runImport(await core, request, {
      pdfPages: () =>
        new Promise((resolve) => {
          pagesWanted = resolve;
          answer({ type: 'needsPdfPages' });
        }),
    });
    answer({ type: 'done', outcome });
  } catch (reason) {
    // A core that ran out of memory or stack can't be trusted with another file.
    answer({ type: 'broken', why: reason instanceof Error ? `${reason.name}: ${reason.message}` : String(reason) });
    scope.close();
  }
}

scope.onmessage = (event: MessageEvent<ToReader>) => {
  const message = event.data;
  if (message.type === 'read') void read(message);
  else if (message.type === 'pdfPages') {
    pagesWanted?.(message.pages);
    pagesWanted = undefined;
  }
};
