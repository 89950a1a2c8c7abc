import type { Started } from './startup';
import { StatusBar } from './StatusBar';
import { WorkspaceContext } from './workspaceStore';

/** The window's frame: a title bar, the page area the views draw into, and the status bar. */
export function WorkspaceFrame({ started }: { started: Started }) {
  return (
    <WorkspaceContext.Provider value={started.store}>
      <div className="frame">
        <header className="title-bar" data-testid="title-bar">
          <span className="title-bar__product">Quillane</span>
          <span className="title-bar__project">Untitled</span>
        </header>
        <main className="page-area" data-testid="page-area" aria-label="Script" />
        <StatusBar coreVersion={started.core.version()} hostVersion={started.hostVersion} />
      </div>
    </WorkspaceContext.Provider>
  );
}
