import { useMemo, useState } from 'react';
import { settledChecks } from '../app/checks/checks';
import { usePartVersion, useSettledVersion, useWorkspace } from '../app/workspaceStore';
import { AvEditor } from './av/AvEditor';
import { ScriptEditor } from './ScriptEditor';
import { useViewOptions } from './viewOptions';

/** The script view: the two-column editor for a commercial, the page for every other script. */
export function ScriptView({ focus }: { focus: { blockId: string; serial: number } | null }) {
  const store = useWorkspace();
  usePartVersion('document');
  const { kind } = store.query('document', 'document.getFormat', {});
  const [scene, setScene] = useState('');
  const options = useViewOptions();
  const request = useMemo(() => (focus ? { blockId: focus.blockId, request: focus.serial } : null), [focus]);
  // The checker's markers follow the settled document, never a keystroke.
  useSettledVersion('document');
  const { issues } = settledChecks(store);
  const quietChecks = options.quietChecks && !(options.showChecks && !options.focus);
  const overlays = useMemo(() => ({ issues, quietChecks }), [issues, quietChecks]);
  return (
    <main className="page-area" data-testid="page-area" aria-label="Script">
      {options.focus && kind !== 'av' && (
        <div className="focus-bar" data-testid="focus-bar">
          {scene}
        </div>
      )}
      {kind === 'av' ? <AvEditor /> : <ScriptEditor focus={request} onScene={setScene} overlays={overlays} />}
    </main>
  );
}
