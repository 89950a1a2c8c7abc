import { createRoot } from 'react-dom/client';
import { start } from './app/startup';
import { WorkspaceFrame } from './app/WorkspaceFrame';
import { StartupFailure } from './app/StartupFailure';
import type { WorkspaceStore } from './app/workspaceStore';
import type { Spelling } from './aids/spelling/spelling';
import './app/frame.css';

declare global {
  interface Window {
    /** The open workspace, for the browser tests and for looking around from the console. */
    __quillaneWorkspace?: WorkspaceStore;
    /** The program's spelling, where the browser tests put a small speller of their own. */
    __quillaneSpelling?: Spelling;
  }
}

const root = createRoot(document.getElementById('root')!);

start().then(
  (started) => {
    window.__quillaneWorkspace = started.store;
    window.__quillaneSpelling = started.spelling;
    root.render(<WorkspaceFrame started={started} />);
  },
  (reason: unknown) => root.render(<StartupFailure reason={reason instanceof Error ? reason.message : String(reason)} />),
);
