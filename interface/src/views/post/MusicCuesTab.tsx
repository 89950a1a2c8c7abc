import { useProductionStore } from '../../app/production/productionStore';
import { CommitField } from '../breakdown/CommitField';
import { ChoiceField, TimecodeField } from './PostFields';
import { clearances, inOrder, musicUses, nextCueNumber } from './postText';
import type { PostTabProps } from './usePost';

/** The music cues and the cue sheet distributors and rights organisations ask for. */
export function MusicCuesTab({ post }: PostTabProps) {
  const records = useProductionStore();
  const { lists, actions, readOnly } = post;
  const cues = inOrder(lists.musicCues, post.order('musicCues'));
  const cleared = cues.filter((cue) => cue.licensed === 'cleared' || cue.licensed === 'not_needed').length;
  return (
    <div className="post__tab" data-testid="post-music">
      <header className="post__bar">
        <h2>Music cues</h2>
        <span className="post__count">
          {cleared} of {cues.length} cleared
        </span>
        <button type="button" onClick={() => actions.downloadText('report.cueSheet')}>
          Cue sheet (CSV)
        </button>
        <button type="button" onClick={() => actions.downloadPdf('report.cueSheetPdf')}>
          Cue sheet (PDF)
        </button>
        {!readOnly && (
          <button type="button" onClick={() => actions.add('musicCues', { number: nextCueNumber(cues.length), title: '', use: 'BI', timeIn: '', timeOut: '' })}>
            Add cue
          </button>
        )}
      </header>
      <p className="post__hint">The cue sheet distributors and performing rights organizations ask for: every cue, its use, its timing and who wrote and publishes it.</p>
      {cues.length === 0 ? (
        <p className="post__hint">No cues yet.</p>
      ) : (
        <table className="post__table">
          <thead>
            <tr>
              <th>Cue</th>
              <th>Title</th>
              <th>Composer</th>
              <th>Publisher</th>
              <th>PRO</th>
              <th>Use</th>
              <th>In</th>
              <th>Out</th>
              <th>Length</th>
              <th>Clearance</th>
              {!readOnly && <th />}
            </tr>
          </thead>
          <tbody>
            {cues.map((cue) => {
              const change = (fields: Record<string, unknown>) => actions.change('musicCues', cue.id, fields);
              return (
                <tr key={cue.id} data-cue={cue.id}>
                  <td>
                    <CommitField aria-label="Cue" className="post__short" maxLength={16} readOnly={readOnly} value={cue.number} onCommit={(number) => change({ number })} />
                  </td>
                  <td>
                    <CommitField aria-label="Title" maxLength={200} readOnly={readOnly} value={cue.title} onCommit={(title) => change({ title })} />
                  </td>
                  <td>
                    <CommitField aria-label="Composer" maxLength={200} readOnly={readOnly} value={cue.composer ?? ''} onCommit={(composer) => change({ composer })} />
                  </td>
                  <td>
                    <CommitField aria-label="Publisher" maxLength={200} readOnly={readOnly} value={cue.publisher ?? ''} onCommit={(publisher) => change({ publisher })} />
                  </td>
                  <td>
                    <CommitField aria-label="PRO" className="post__short" placeholder="BMI" maxLength={200} readOnly={readOnly} value={cue.pro ?? ''} onCommit={(pro) => change({ pro })} />
                  </td>
                  <td>
                    <select aria-label="Use" disabled={readOnly} value={cue.use} onChange={(event) => change({ use: event.target.value })}>
                      {musicUses.map((use) => (
                        <option key={use.value} value={use.value} title={use.label}>
                          {use.value}
                        </option>
                      ))}
                    </select>
                  </td>
                  <td>
                    <TimecodeField aria-label="In" placeholder="HH:MM:SS:FF" maxLength={16} readOnly={readOnly} value={cue.timeIn} onCommit={(timeIn) => change({ timeIn })} />
                  </td>
                  <td>
                    <TimecodeField aria-label="Out" placeholder="HH:MM:SS:FF" maxLength={16} readOnly={readOnly} value={cue.timeOut} onCommit={(timeOut) => change({ timeOut })} />
                  </td>
                  <td data-testid="cue-length">{records.query('post.cueLength', { in: cue.timeIn, out: cue.timeOut })}</td>
                  <td>
                    <ChoiceField aria-label="Clearance" disabled={readOnly} value={cue.licensed ?? ''} choices={clearances} onChoose={(licensed) => change({ licensed })} />
                  </td>
                  {!readOnly && (
                    <td>
                      <button type="button" className="post__remove" aria-label="Remove" title="Remove" onClick={() => actions.remove('musicCues', cue.id)}>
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
