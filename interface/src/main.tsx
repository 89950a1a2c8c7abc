import { createRoot } from 'react-dom/client';
import { start } from './app/startup';
import { WorkspaceFrame } from './app/WorkspaceFrame';
import { StartupFailure } from './app/StartupFailure';
import type { WorkspaceStore } from './app/workspaceStore';
import type { Spelling } from './aids/spelling/spelling';
import type { MediaStore } from './app/project/mediaStore';
import type { ScriptDocument } from './core/scriptTypes';
import { receiveCowriterDocument } from './editor/cowriterDocuments';
import { keystrokeStages } from './editor/keystrokeStages';
import type { PdfScript } from './platform/pdf/readPdfScript';
import type { OcrProgress } from './platform/pdf/readPdfPages';
import './app/frame.css';

declare global {
  interface Window {
    /** The open workspace, for the browser tests and for looking around from the console. */
    __quillaneWorkspace?: WorkspaceStore;
    /** The program's spelling, where the browser tests put a small speller of their own. */
    __quillaneSpelling?: Spelling;
    /** Hands in a co-writer's document, as co-writing will; for the browser tests. */
    __quillaneCowriterDocument?: (document: ScriptDocument, author: string) => boolean;
    /** Switches the editor's stage timings on, for the typing benchmark. */
    __quillaneKeystrokeStages?: typeof keystrokeStages;
    /** The media store, for the browser tests. */
    __quillaneMedia?: MediaStore;
    /** Reads a PDF as a script, as the import flow will; for the browser tests. */
    __quillaneReadPdf?: (fileName: string, bytes: Uint8Array, format: string, onProgress?: OcrProgress) => Promise<PdfScript>;
  }
}

const root = createRoot(document.getElementById('root')!);

start().then(
  (started) => {
    window.__quillaneWorkspace = started.store;
    window.__quillaneSpelling = started.spelling;
    window.__quillaneMedia = started.media;
    window.__quillaneKeystrokeStages = keystrokeStages;
    window.__quillaneCowriterDocument = (document, author) => receiveCowriterDocument(started.store, document, author);
    // Loaded on the first PDF only: the reader and its engines stay out of the start-up bundle.
    window.__quillaneReadPdf = (fileName, bytes, format, onProgress) =>
      import('./platform/pdf/readPdfScript').then(({ readPdfScript }) =>
        readPdfScript(started.store.core, fileName, bytes, format, onProgress),
      );
    root.render(<WorkspaceFrame started={started} />);
  },
  (reason: unknown) => root.render(<StartupFailure reason={reason instanceof Error ? reason.message : String(reason)} />),
);
