import { useCallback, useRef, useState } from 'react';
import type { RevisionsMenuState } from '../../core/core';
import { MenuItems } from './MenuBar';
import type { Menu } from './menuModel';
import { usePopupClose } from './usePopupClose';

/**
 * The revisions button: the open revision's colour (or whether pages are locked) at a glance, opening
 * the Revisions menu's commands under the two lines that say where the script stands.
 */
export function RevisionsButton({ state, menu }: { state: RevisionsMenuState; menu: Menu }) {
  // Where the panel opens: the sidebar scrolls and would clip a panel placed inside it.
  const [at, setAt] = useState<{ top: number; left: number } | null>(null);
  const open = at !== null;
  const box = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setAt(null), []);
  usePopupClose(box, open, close);

  return (
    <div className="revisions-button" ref={box}>
      <button
        type="button"
        aria-haspopup="menu"
        aria-expanded={open}
        data-testid="revisions-button"
        onClick={(event) => {
          const rect = event.currentTarget.getBoundingClientRect();
          setAt(open ? null : { top: rect.bottom + 4, left: rect.left });
        }}
      >
        {state.swatch && <span className="revisions-button__swatch" style={{ background: state.swatch }} aria-hidden="true" />}
        {state.button}
      </button>
      {at && (
        <div className="revisions-button__panel" style={at} data-testid="revisions-panel">
          <p className="revisions-button__status">{state.lockStatus}</p>
          <p className="revisions-button__status">{state.revisionStatus}</p>
          <MenuItems items={menu.items} onDone={close} />
        </div>
      )}
    </div>
  );
}
