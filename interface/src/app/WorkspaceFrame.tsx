import { NoticeBar } from './feedback/NoticeBar';
import { ToastView } from './feedback/ToastView';
import { ProjectControls } from './project/ProjectControls';
import { useFileDrop } from './project/useFileDrop';
import type { Started } from './startup';
import { StatusBar } from './StatusBar';
import { usePartVersion, useWorkspace, WorkspaceContext } from './workspaceStore';

function ProjectTitle() {
  const store = useWorkspace();
  usePartVersion('document');
  const title = store.query('document', 'document.get', {}).document.titlePage.title;
  return (
    <span className="title-bar__project" data-testid="project-title">
      {typeof title === 'string' && title.trim() !== '' ? title : 'Untitled'}
    </span>
  );
}

/** The window's frame: a title bar, the notice bar, the page area the views draw into, and the status bar. */
export function WorkspaceFrame({ started }: { started: Started }) {
  useFileDrop(started.project.commands);
  return (
    <WorkspaceContext.Provider value={started.store}>
      <div className="frame">
        <header className="title-bar" data-testid="title-bar">
          <span className="title-bar__product">Quillane</span>
          <ProjectTitle />
          <span className="status-bar__spacer" />
          <ProjectControls commands={started.project.commands} />
        </header>
        <NoticeBar notices={started.notices} />
        <main className="page-area" data-testid="page-area" aria-label="Script" />
        <ToastView toasts={started.project.toasts} />
        <StatusBar
          coreVersion={started.core.version()}
          hostVersion={started.hostVersion}
          saveStatus={started.project.status}
        />
      </div>
    </WorkspaceContext.Provider>
  );
}
