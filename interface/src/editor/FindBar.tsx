import type { EditorState } from 'prosemirror-state';
import type { EditorView } from 'prosemirror-view';
import type { RefObject } from 'react';
import { countText } from './find';
import { findNext, replaceAll, replaceOne, setFind } from './findCommands';
import { findStateOf } from './findPlugin';

export interface FindBarProps {
  view: EditorView;
  state: EditorState;
  queryRef: RefObject<HTMLInputElement | null>;
}

/** Find and replace over the blocks' text, with the count of matches. */
export function FindBar({ view, state, queryRef }: FindBarProps) {
  const find = findStateOf(state);
  if (!find.open) return null;
  const close = () => {
    setFind(view, { open: false });
    view.focus();
  };
  const onKey = (event: React.KeyboardEvent, enter: () => void) => {
    if (event.key === 'Escape') {
      // Closes the bar only, not focus mode as well.
      event.preventDefault();
      event.stopPropagation();
      close();
    } else if (event.key === 'Enter') {
      event.preventDefault();
      enter();
    }
  };
  return (
    <div className="find-bar" data-testid="find-bar" role="search">
      <div className="find-bar__row">
        <input
          ref={queryRef}
          aria-label="Find"
          placeholder="Find"
          value={find.query}
          onChange={(event) => setFind(view, { query: event.target.value })}
          onKeyDown={(event) => onKey(event, () => findNext(view, event.shiftKey))}
        />
        <span className="find-bar__count" data-testid="find-count">
          {find.query ? countText(find.matches.length, find.capped) : ''}
        </span>
        <label title="Match case">
          <input type="checkbox" checked={find.matchCase} onChange={(event) => setFind(view, { matchCase: event.target.checked })} /> Aa
        </label>
        <label>
          <input type="checkbox" checked={find.wholeWords} onChange={(event) => setFind(view, { wholeWords: event.target.checked })} /> Whole words
        </label>
        <button type="button" onClick={() => findNext(view, true)}>
          Previous
        </button>
        <button type="button" onClick={() => findNext(view, false)}>
          Next
        </button>
        <button type="button" onClick={() => setFind(view, { replaceShown: !find.replaceShown })}>
          Replace…
        </button>
        <button type="button" aria-label="Close" onClick={close}>
          ×
        </button>
      </div>
      {find.replaceShown && (
        <div className="find-bar__row">
          <input
            aria-label="Replace with"
            placeholder="Replace with"
            value={find.replacement}
            onChange={(event) => setFind(view, { replacement: event.target.value })}
            onKeyDown={(event) => onKey(event, () => replaceOne(view))}
          />
          <button type="button" onClick={() => replaceOne(view)}>
            Replace
          </button>
          <button type="button" onClick={() => replaceAll(view)}>
            Replace all
          </button>
        </div>
      )}
    </div>
  );
}
