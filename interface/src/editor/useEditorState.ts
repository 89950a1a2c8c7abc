import { useCallback, useSyncExternalStore } from 'react';
import type { EditorState } from 'prosemirror-state';
import type { EditorLink } from './editorLink';

/**
 * The editor's state for the bars around the page, re-rendering only when `key` of the state
 * changes: typing on the page mostly leaves the element bar, the hint and find as they were.
 */
export function useEditorState(link: EditorLink, key: (state: EditorState) => string): EditorState | null {
  const subscribe = useCallback((onChange: () => void) => link.onState(onChange), [link]);
  useSyncExternalStore(subscribe, () => (link.view ? key(link.view.state) : ''));
  return link.view?.state ?? null;
}
