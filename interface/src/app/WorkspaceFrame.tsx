import { useEffect, useState } from 'react';
import { AvEditor } from '../editor/av/AvEditor';
import { ScriptEditor } from '../editor/ScriptEditor';
import { installViewKeys, useViewOptions } from '../editor/viewOptions';
import { DialogueView } from '../views/dialogue/DialogueView';
import type { Started } from './startup';
import { StatusBar } from './StatusBar';
import { usePartVersion, useWorkspace, WorkspaceContext } from './workspaceStore';

export type WorkspaceView = 'script' | 'dialogue';

type Focus = { blockId: string; request: number } | null;

/** The views that draw into the page area. FIXME: the application shell's view switching replaces the "quillane:view" event. */
function PageArea() {
  const store = useWorkspace();
  usePartVersion('document');
  const { kind } = store.query('document', 'document.getFormat', {});
  const [view, setView] = useState<WorkspaceView>('script');
  const [focus, setFocus] = useState<Focus>(null);
  const [scene, setScene] = useState('');
  const options = useViewOptions();

  useEffect(() => {
    const onView = (event: Event) => {
      const detail = (event as CustomEvent<{ view?: WorkspaceView }>).detail;
      if (detail?.view === 'script' || detail?.view === 'dialogue') setView(detail.view);
    };
    window.addEventListener('quillane:view', onView);
    return () => window.removeEventListener('quillane:view', onView);
  }, []);

  // A command for the text first brings the script view back, then reaches the editor once it exists.
  useEffect(() => {
    if (view === 'script') return;
    const onCommand = (event: Event) => {
      const detail = (event as CustomEvent).detail;
      setView('script');
      setTimeout(() => window.dispatchEvent(new CustomEvent('quillane:editor', { detail })), 60);
    };
    window.addEventListener('quillane:editor', onCommand);
    return () => window.removeEventListener('quillane:editor', onCommand);
  }, [view]);

  const showInScript = (blockId: string) => {
    setView('script');
    setFocus({ blockId, request: Date.now() });
  };

  let content;
  if (kind === 'av') content = <AvEditor />;
  else if (view === 'dialogue') content = <DialogueView onShowInScript={showInScript} />;
  else content = <ScriptEditor focus={focus} onScene={setScene} />;

  return (
    <main className="page-area" data-testid="page-area" aria-label="Script" style={{ zoom: options.zoom }}>
      {options.focus && kind !== 'av' && view === 'script' && (
        <div className="focus-bar" data-testid="focus-bar">
          {scene}
        </div>
      )}
      {content}
    </main>
  );
}

/** The window's frame: a title bar, the page area the views draw into, and the status bar. */
export function WorkspaceFrame({ started }: { started: Started }) {
  const { focus } = useViewOptions();
  useEffect(() => installViewKeys(), []);
  return (
    <WorkspaceContext.Provider value={started.store}>
      <div className={focus ? 'frame focus-mode' : 'frame'}>
        <header className="title-bar" data-testid="title-bar">
          <span className="title-bar__product">Quillane</span>
          <span className="title-bar__project">Untitled</span>
        </header>
        <PageArea />
        <StatusBar coreVersion={started.core.version()} hostVersion={started.hostVersion} />
      </div>
    </WorkspaceContext.Provider>
  );
}
