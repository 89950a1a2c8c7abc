import { useState } from 'react';
import { useProductionStore } from '../../app/production/productionStore';
import { CommitField } from '../breakdown/CommitField';
import { sceneNumber } from '../breakdown/breakdownText';
import { ChoiceField, TimecodeField } from './PostFields';
import { adrReasons, adrStatuses, inOrder } from './postText';
import type { PostTabProps } from './usePost';

/** Lines to re-record, by character, with the speeches of the script to start from. */
export function AdrTab({ post }: PostTabProps) {
  const records = useProductionStore();
  const { lists, actions, readOnly } = post;
  const [character, setCharacter] = useState('');
  const cues = inOrder(lists.adr, post.order('adr'));
  const toRecord = cues.filter((cue) => cue.status === 'to_record').length;
  const characters = records.query('post.scriptCharacters', {});
  const speeches = character ? records.query('post.adrSpeeches', { character }) : [];
  const sceneText = (sceneId: string | undefined) => {
    const index = post.scenes.findIndex((scene) => scene.id === sceneId);
    return index < 0 ? '' : sceneNumber(post.scenes[index], index);
  };
  return (
    <div className="post__tab" data-testid="post-adr">
      <header className="post__bar">
        <h2>ADR</h2>
        <span className="post__count">{toRecord} to record</span>
        <button type="button" onClick={() => actions.downloadText('report.adr')}>
          ADR list (CSV)
        </button>
        {!readOnly && (
          <button type="button" onClick={() => actions.addAdrCue({ ...(character ? { character } : {}), line: '', reason: 'performance' })}>
            Add cue
          </button>
        )}
      </header>
      <p className="post__hint">Lines to re-record, by character: what was said on set, what to record, why, and where it sits in the cut.</p>
      {!readOnly && (
        <div className="post__speeches">
          <label>
            Add lines from the script for{' '}
            <select aria-label="Add lines from the script for" value={character} onChange={(event) => setCharacter(event.target.value)}>
              <option value="">Pick a character</option>
              {characters.map((name) => (
                <option key={name} value={name}>
                  {name}
                </option>
              ))}
            </select>
          </label>
          {speeches.length > 0 && (
            <ul data-testid="adr-speeches">
              {speeches.map((speech) => (
                <li key={speech.blockId}>
                  {speech.sceneNumber !== null && <span className="post__scene">Sc. {speech.sceneNumber}</span>} <span>{speech.text}</span>{' '}
                  <button
                    type="button"
                    disabled={speech.added}
                    title={speech.added ? 'This line already has a cue' : undefined}
                    onClick={() =>
                      actions.addAdrCue({ character, line: speech.text, reason: 'noise', ...(speech.sceneId ? { sceneId: speech.sceneId } : {}), blockId: speech.blockId })
                    }
                  >
                    {speech.added ? 'Added' : 'Add'}
                  </button>
                </li>
              ))}
            </ul>
          )}
        </div>
      )}
      {cues.length > 0 && (
        <table className="post__table" data-testid="adr-cues">
          <thead>
            <tr>
              <th>Cue</th>
              <th>Character</th>
              <th>Sc.</th>
              <th>In</th>
              <th>Out</th>
              <th>Line as shot</th>
              <th>Line to record</th>
              <th>Why</th>
              <th>Status</th>
              {!readOnly && <th />}
            </tr>
          </thead>
          <tbody>
            {cues.map((cue) => {
              const change = (fields: Record<string, unknown>) => actions.change('adr', cue.id, fields);
              return (
                <tr key={cue.id} data-adr={cue.id}>
                  <td>
                    <CommitField aria-label="Cue" className="post__short" maxLength={16} readOnly={readOnly} value={cue.number} onCommit={(number) => change({ number })} />
                  </td>
                  <td>
                    <CommitField
                      aria-label="Character"
                      className="post__caps"
                      maxLength={80}
                      readOnly={readOnly}
                      value={cue.character}
                      onCommit={(text) => text.trim() && change({ character: text.trim().toUpperCase() })}
                    />
                  </td>
                  <td>{sceneText(cue.sceneId)}</td>
                  <td>
                    <TimecodeField aria-label="In" placeholder="01:00:00:00" maxLength={11} readOnly={readOnly} value={cue.timeIn ?? ''} onCommit={(timeIn) => change({ timeIn })} />
                  </td>
                  <td>
                    <TimecodeField aria-label="Out" placeholder="01:00:00:00" maxLength={11} readOnly={readOnly} value={cue.timeOut ?? ''} onCommit={(timeOut) => change({ timeOut })} />
                  </td>
                  <td>
                    <CommitField aria-label="Line as shot" className="post__wide" maxLength={2000} readOnly={readOnly} value={cue.line} onCommit={(line) => change({ line })} />
                  </td>
                  <td>
                    <CommitField aria-label="Line to record" className="post__wide" placeholder="Same" maxLength={2000} readOnly={readOnly} value={cue.newLine ?? ''} onCommit={(newLine) => change({ newLine })} />
                  </td>
                  <td>
                    <ChoiceField aria-label="Why" disabled={readOnly} value={cue.reason} choices={adrReasons} onChoose={(reason) => change({ reason })} />
                  </td>
                  <td>
                    <ChoiceField aria-label="Status" disabled={readOnly} value={cue.status} choices={adrStatuses} onChoose={(status) => change({ status })} />
                  </td>
                  {!readOnly && (
                    <td>
                      <button type="button" onClick={() => actions.remove('adr', cue.id)}>
                        Remove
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
