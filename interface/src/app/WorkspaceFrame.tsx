import type { Started } from './startup';
import { useEffect, useMemo } from 'react';
import { CoreError } from '../core/core';
import { exportScript, type ScriptExportKind } from './export/scriptExport';
import { Shell } from './shell/Shell';
import type { ShellCommands } from './shell/shellCommands';
import { raiseNotice } from './shell/signals';
import { WorkspaceContext } from './workspaceStore';
import { ScriptView } from '../editor/ScriptView';
import { installViewKeys, setFocusMode, setTypewriter, useViewOptions } from '../editor/viewOptions';

/** The window's frame: a title bar, then the shell (sidebar, the view area with the page, the status bar). */
export function WorkspaceFrame({ started }: { started: Started }) {
  const options = useViewOptions();
  useEffect(() => installViewKeys(), []);
  const commands = useMemo<ShellCommands>(() => {
    const exporting = (kind: ScriptExportKind) => () => {
      try {
        exportScript(started.core, kind);
      } catch (error) {
        if (!(error instanceof CoreError)) throw error;
        raiseNotice(error.message);
      }
    };
    return {
      exportFountain: exporting('fountain'),
      exportFdx: exporting('fdx'),
      focusMode: { on: options.focus, toggle: () => setFocusMode(!options.focus) },
      typewriterScrolling: { on: options.typewriter, toggle: () => setTypewriter(!options.typewriter) },
    };
  }, [started, options.focus, options.typewriter]);
  return (
    <WorkspaceContext.Provider value={started.store}>
      <div className={options.focus ? 'frame focus-mode' : 'frame'}>
        <header className="title-bar" data-testid="title-bar">
          <span className="title-bar__product">Quillane</span>
        </header>
        {/* Layout: the shell draws the sidebar, one view at a time and the status bar; the script view is the editor's page. */}
        <Shell
          started={started}
          commands={commands}
          script={(focus) => <ScriptView focus={focus} />}
        />
      </div>
    </WorkspaceContext.Provider>
  );
}
