import type { EditorState, Transaction } from 'prosemirror-state';
import type { EditorView } from 'prosemirror-view';
import { unseenBarText } from './unseenMarks';
import { clearSeenPlace, placesOf, selectNextPlace, setUnseenMarks, unseenMarksOf } from './unseenMarksPlugin';

/** The bar's text for a state, or null when nothing is unseen. */
export function unseenBarLine(state: EditorState): string | null {
  const marks = unseenMarksOf(state);
  return marks.length === 0 ? null : unseenBarText(marks, placesOf(state).length);
}

/** While co-writers' changes are unseen: how many places, and the way through them. */
export function UnseenBar({ view, state }: { view: EditorView; state: EditorState }) {
  const line = unseenBarLine(state);
  if (line === null) return null;
  const run = (make: (state: EditorState) => Transaction | null) => {
    const tr = make(view.state);
    if (tr) view.dispatch(tr);
    view.focus();
  };
  return (
    // Pressing a button keeps the caret and selection on the page.
    <div className="unseen-bar" data-testid="unseen-bar" role="status" onMouseDown={(event) => event.preventDefault()}>
      <span data-testid="unseen-text">{line}</span>
      <button type="button" onClick={() => run(selectNextPlace)}>
        Next
      </button>
      <button type="button" onClick={() => run(clearSeenPlace)}>
        Seen
      </button>
      <button type="button" onClick={() => run((current) => setUnseenMarks(current.tr, []))}>
        All seen
      </button>
    </div>
  );
}
