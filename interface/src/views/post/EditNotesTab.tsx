import { useState } from 'react';
import { CommitField } from '../breakdown/CommitField';
import { ChoiceField, TimecodeField } from './PostFields';
import { inOrder } from './postText';
import type { PostTabProps } from './usePost';

/** Notes on the cut at a timecode, in picture order, exported as markers for Resolve and locators for Avid. */
export function EditNotesTab({ post }: PostTabProps) {
  const { lists, actions, readOnly } = post;
  const [hideDone, setHideDone] = useState(false);
  const notes = inOrder(lists.editNotes, post.order('editNotes'));
  const open = notes.filter((note) => !note.done).length;
  const shown = hideDone ? notes.filter((note) => !note.done) : notes;
  const addNote = () => actions.add('editNotes', { timecode: notes.at(-1)?.timecode ?? '01:00:00:00', text: '' });
  return (
    <div className="post__tab" data-testid="post-notes">
      <header className="post__bar">
        <h2>Editorial notes</h2>
        <span className="post__count">{open} open</span>
        <label className="post__check">
          <input type="checkbox" checked={hideDone} onChange={(event) => setHideDone(event.target.checked)} /> Hide done
        </label>
        {notes.length > 0 && (
          <>
            <button type="button" title="Timeline markers for DaVinci Resolve (Import › Timeline Markers from EDL)" onClick={() => actions.downloadText('report.markers')}>
              Markers (Resolve)
            </button>
            <button type="button" title="Locators for Avid Media Composer (Markers › Import)" onClick={() => actions.downloadText('report.locators')}>
              Locators (Avid)
            </button>
          </>
        )}
        {!readOnly && (
          <button type="button" onClick={addNote}>
            Add note
          </button>
        )}
      </header>
      <p className="post__hint">Notes on the cut at a timecode, in picture order. Tick them off as the editor works through them.</p>
      {notes.length === 0 ? (
        <p className="post__hint">No notes yet.</p>
      ) : (
        <table className="post__table">
          <thead>
            <tr>
              <th>Done</th>
              <th>Timecode</th>
              <th>Note</th>
              <th>Cut</th>
              <th>From</th>
              <th>Scene</th>
              {!readOnly && <th />}
            </tr>
          </thead>
          <tbody>
            {shown.map((note) => {
              const change = (fields: Record<string, unknown>) => actions.change('editNotes', note.id, fields);
              return (
                <tr key={note.id} data-note={note.id} className={note.done ? 'post__done' : undefined}>
                  <td>
                    <input type="checkbox" aria-label="Done" disabled={readOnly} checked={note.done ?? false} onChange={(event) => change({ done: event.target.checked })} />
                  </td>
                  <td>
                    <TimecodeField aria-label="Timecode" placeholder="HH:MM:SS:FF" maxLength={16} readOnly={readOnly} value={note.timecode} onCommit={(timecode) => change({ timecode })} />
                  </td>
                  <td>
                    <CommitField aria-label="Note" className="post__wide" placeholder="Trim the pause before her line" maxLength={2000} readOnly={readOnly} value={note.text} onCommit={(text) => change({ text })} />
                  </td>
                  <td>
                    <CommitField aria-label="Cut" className="post__short" placeholder="v3" maxLength={200} readOnly={readOnly} value={note.cut ?? ''} onCommit={(cut) => change({ cut })} />
                  </td>
                  <td>
                    <CommitField aria-label="From" placeholder="Director" maxLength={200} readOnly={readOnly} value={note.by ?? ''} onCommit={(by) => change({ by })} />
                  </td>
                  <td>
                    <ChoiceField aria-label="Scene" disabled={readOnly} value={note.sceneId ?? ''} choices={post.sceneChoices} onChoose={(sceneId) => change({ sceneId })} />
                  </td>
                  {!readOnly && (
                    <td>
                      <button type="button" className="post__remove" aria-label="Remove" title="Remove" onClick={() => actions.remove('editNotes', note.id)}>
                        ×
                      </button>
                    </td>
                  )}
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
    </div>
  );
}
