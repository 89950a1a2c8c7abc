import { useCallback, useSyncExternalStore } from 'react';
import type { EditorState } from 'prosemirror-state';
import type { EditorLink } from './editorLink';

/** Re-renders with every new editor state (for the bars around the page, never the page itself). */
export function useEditorState(link: EditorLink): EditorState | null {
  const subscribe = useCallback((onChange: () => void) => link.onState(onChange), [link]);
  return useSyncExternalStore(subscribe, () => link.view?.state ?? null);
}
