import type { Started } from './startup';
import { Shell } from './shell/Shell';
import { WorkspaceContext } from './workspaceStore';

/** The window's frame: a title bar, then the shell (sidebar, the view area with the page, the status bar). */
export function WorkspaceFrame({ started }: { started: Started }) {
  return (
    <WorkspaceContext.Provider value={started.store}>
      <div className="frame">
        <header className="title-bar" data-testid="title-bar">
          <span className="title-bar__product">Quillane</span>
        </header>
        {/* Layout: the shell draws the sidebar, one view at a time and the status bar; the script view is this page. */}
        <Shell
          started={started}
          script={() => <main className="page-area" data-testid="page-area" aria-label="Script" />}
        />
      </div>
    </WorkspaceContext.Provider>
  );
}
