import { createRoot } from 'react-dom/client';
import { start } from './app/startup';
import { WorkspaceFrame } from './app/WorkspaceFrame';
import { StartupFailure } from './app/StartupFailure';
import type { WorkspaceStore } from './app/workspaceStore';
import type { Spelling } from './aids/spelling/spelling';
import type { MediaStore } from './app/project/mediaStore';
import type { ScriptDocument } from './core/scriptTypes';
import { receiveCowriterDocument } from './editor/cowriterDocuments';
import './app/frame.css';

declare global {
  interface Window {
    /** The open workspace, for the browser tests and for looking around from the console. */
    __quillaneWorkspace?: WorkspaceStore;
    /** The program's spelling, where the browser tests put a small speller of their own. */
    __quillaneSpelling?: Spelling;
    /** Hands in a co-writer's document, as co-writing will; for the browser tests. */
    __quillaneCowriterDocument?: (document: ScriptDocument, author: string) => boolean;
    /** The media store, for the browser tests. */
    __quillaneMedia?: MediaStore;
  }
}

const root = createRoot(document.getElementById('root')!);

start().then(
  (started) => {
    window.__quillaneWorkspace = started.store;
    window.__quillaneSpelling = started.spelling;
    window.__quillaneMedia = started.media;
    window.__quillaneCowriterDocument = (document, author) => receiveCowriterDocument(started.store, document, author);
    root.render(<WorkspaceFrame started={started} />);
  },
  (reason: unknown) => root.render(<StartupFailure reason={reason instanceof Error ? reason.message : String(reason)} />),
);
