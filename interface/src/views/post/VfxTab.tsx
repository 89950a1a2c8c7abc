import { CommitField } from '../breakdown/CommitField';
import { ChoiceField, DateField, DigitsField } from './PostFields';
import { grouped, maxFrames, nextVfxCode, vfxStatuses } from './postText';
import type { PostTabProps } from './usePost';

/** The shots the VFX vendors deliver, with their status and frame counts. */
export function VfxTab({ post }: PostTabProps) {
  const { lists, actions, readOnly } = post;
  const shots = lists.vfxShots;
  const final = shots.filter((shot) => shot.status === 'final').length;
  const frames = shots.reduce((sum, shot) => sum + (shot.frames ?? 0), 0);
  return (
    <div className="post__tab" data-testid="post-vfx">
      <header className="post__bar">
        <h2>VFX shots</h2>
        <span className="post__count">
          {final} of {shots.length} final
          {frames > 0 ? ` · ${grouped(frames)} frames` : ''}
        </span>
        {!readOnly && (
          <button type="button" onClick={() => actions.add('vfxShots', { code: nextVfxCode(shots.length), description: '', status: 'not_started' })}>
            Add shot
          </button>
        )}
      </header>
      <p className="post__hint">Tagged visual effects in the breakdown show you where to start. Bids and costs go in the budget.</p>
      {shots.length === 0 ? (
        <p className="post__hint">No VFX shots yet.</p>
      ) : (
        <table className="post__table">
          <thead>
            <tr>
              <th>Shot</th>
              <th>What</th>
              <th>Scene</th>
              <th>Vendor</th>
              <th>Due</th>
              <th>Frames</th>
              <th>Status</th>
              {!readOnly && <th />}
            </tr>
          </thead>
          <tbody>
            {shots.map((shot) => {
              const change = (fields: Record<string, unknown>) => actions.change('vfxShots', shot.id, fields);
              return (
                <tr key={shot.id} data-shot={shot.id} className={shot.status === 'final' ? 'post__done' : undefined}>
                  <td>
                    <CommitField aria-label="Shot" className="post__short" maxLength={32} readOnly={readOnly} value={shot.code} onCommit={(code) => change({ code })} />
                  </td>
                  <td>
                    <CommitField aria-label="What" className="post__wide" placeholder="Sky replacement, wire removal" maxLength={2000} readOnly={readOnly} value={shot.description} onCommit={(description) => change({ description })} />
                  </td>
                  <td>
                    <ChoiceField aria-label="Scene" disabled={readOnly} value={shot.sceneId ?? ''} choices={post.sceneChoices} onChoose={(sceneId) => change({ sceneId })} />
                  </td>
                  <td>
                    <CommitField aria-label="Vendor" maxLength={200} readOnly={readOnly} value={shot.vendor ?? ''} onCommit={(vendor) => change({ vendor })} />
                  </td>
                  <td>
                    <DateField aria-label="Due" readOnly={readOnly} value={shot.due} onCommit={(due) => change({ due })} />
                  </td>
                  <td>
                    <DigitsField aria-label="Frames" className="post__short" max={maxFrames} readOnly={readOnly} value={shot.frames} onCommit={(count) => change({ frames: count })} />
                  </td>
                  <td>
                    <ChoiceField aria-label="Status" disabled={readOnly} value={shot.status} choices={vfxStatuses} onChoose={(status) => change({ status })} />
                  </td>
                  {!readOnly && (
                    <td>
                      <button type="button" className="post__remove" aria-label="Remove" title="Remove" onClick={() => actions.remove('vfxShots', shot.id)}>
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
