import { useMemo, useState, type KeyboardEvent } from 'react';
import type { SceneEntry, ScheduledDay, Take, TakeStatus } from '../../core/productionTypes';
import { useProductionStore } from '../../app/production/productionStore';
import { CommitField } from '../breakdown/CommitField';
import type { OnSetActions } from './onSetActions';
import { loggerScenes, loggerStart, shotChoiceLabel, shotsOf, slateGroups, takeStatuses, type SlateGroup } from './onSetView';

export interface TakeLoggerProps {
  day: ScheduledDay;
  scenes: SceneEntry[];
  dayTakes: Take[];
  actions: OnSetActions;
}

const emptyText = 'No takes logged today yet. Each one gets the time it was logged; circle the ones the director likes.';

/** The take logger of one shoot day and the day's takes below it; keyed by the day, so a new day starts afresh. */
export function TakeLogger({ day, scenes, dayTakes, actions }: TakeLoggerProps) {
  const records = useProductionStore();
  const production = records.production;
  const options = useMemo(() => loggerScenes(scenes, day), [scenes, day]);
  const [start] = useState(() => loggerStart(dayTakes, options));
  const [pickedScene, setSceneId] = useState(start.sceneId);
  const [pickedShot, setShotId] = useState('');
  const [typedSlate, setTypedSlate] = useState<string | null>(null);
  const [camera, setCamera] = useState(start.camera);
  const [status, setStatus] = useState<TakeStatus>('good');
  const [note, setNote] = useState('');

  const shots = shotsOf(production);
  // A scene or shot that has left the script or the list since it was picked gives way to the first.
  const sceneId = options.some((option) => option.id === pickedScene) ? pickedScene : (options[0]?.id ?? '');
  const sceneShots = shots.filter((shot) => shot.sceneId === sceneId);
  const shotId = sceneShots.some((shot) => shot.id === pickedShot) ? pickedShot : '';
  const defaultSlate = sceneId ? records.query('shots.defaultSlate', { sceneId, ...(shotId ? { shotId } : {}) }) : '';
  const slate = typedSlate ?? defaultSlate;
  const blank = slate.trim() === '';
  const next = blank ? null : records.query('takes.next', { slate });
  const groups = slateGroups(dayTakes, shots);

  const log = (circled: boolean) => {
    if (blank || !sceneId) return;
    const logged = actions.log({ sceneId, dayId: day.id, shotId: shotId || undefined, slate, camera, status, note, circled });
    if (!logged) return;
    setNote('');
    setStatus('good');
  };
  const keys = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key !== 'Enter' || event.nativeEvent.isComposing) return;
    if (event.ctrlKey || event.metaKey) {
      event.preventDefault();
      log(true);
    } else if ((event.target as HTMLElement).dataset.role === 'take-note') {
      event.preventDefault();
      log(false);
    }
  };
  const pickScene = (id: string) => {
    setSceneId(id);
    setShotId('');
    setTypedSlate(null);
  };

  return (
    <div className="on-set__takes">
      <div className="on-set__logger" role="group" aria-label="Log a take" onKeyDown={keys}>
        <label>
          Scene
          <select value={sceneId} onChange={(event) => pickScene(event.target.value)}>
            {options.map((option) => (
              <option key={option.id} value={option.id}>
                {option.label}
              </option>
            ))}
          </select>
        </label>
        <label>
          Shot
          <select
            value={shotId}
            disabled={sceneShots.length === 0}
            onChange={(event) => {
              setShotId(event.target.value);
              setTypedSlate(null);
            }}
          >
            <option value="">{sceneShots.length === 0 ? 'No shot list for this scene' : 'Pick a shot'}</option>
            {sceneShots.map((shot) => (
              <option key={shot.id} value={shot.id}>
                {shotChoiceLabel(shot)}
              </option>
            ))}
          </select>
        </label>
        <label>
          Slate
          <input value={slate} maxLength={16} onChange={(event) => setTypedSlate(event.target.value)} />
        </label>
        <label>
          Take
          <output data-testid="next-take">{next ?? '-'}</output>
        </label>
        <label>
          Camera
          <input value={camera} maxLength={32} onChange={(event) => setCamera(event.target.value)} />
        </label>
        <label>
          How it went
          <select value={status} onChange={(event) => setStatus(event.target.value as TakeStatus)}>
            {takeStatuses.map((one) => (
              <option key={one.id} value={one.id}>
                {one.label}
              </option>
            ))}
          </select>
        </label>
        <label className="on-set__note">
          Note
          <input
            data-role="take-note"
            value={note}
            maxLength={2000}
            placeholder="Performance, continuity, sound…"
            onChange={(event) => setNote(event.target.value)}
          />
        </label>
        <div className="on-set__log-buttons">
          <button type="button" className="primary" disabled={blank || !sceneId} onClick={() => log(false)}>
            Log take {next ?? ''}
          </button>
          <button type="button" disabled={blank || !sceneId} onClick={() => log(true)}>
            Circle and log
          </button>
        </div>
      </div>
      {groups.length === 0 ? (
        <p className="on-set__empty">{emptyText}</p>
      ) : (
        groups.map((group) => <SlateTakes key={group.slate} group={group} actions={actions} />)
      )}
    </div>
  );
}

function SlateTakes({ group, actions }: { group: SlateGroup; actions: OnSetActions }) {
  const { shot } = group;
  return (
    <section className="on-set__slate" aria-label={`Slate ${group.slate}`}>
      <header>
        <h3>
          {group.slate}
          {group.shotText}
        </h3>
        {shot && (
          <label className="on-set__shot-done">
            <input type="checkbox" checked={shot.done === true} onChange={(event) => actions.setShotDone(shot.id, event.target.checked)} />
            Shot done
          </label>
        )}
      </header>
      <table>
        <tbody>
          {group.takes.map((take) => (
            <tr key={take.id} data-testid="take-row" data-circled={take.circled === true}>
              <td className="on-set__take-number">{take.take}</td>
              <td>
                <button
                  type="button"
                  className="on-set__circle"
                  title={take.circled ? 'Circled' : 'Circle this take'}
                  aria-pressed={take.circled === true}
                  onClick={() => actions.changeTake(take.id, { circled: !take.circled })}
                >
                  {take.circled ? '◉' : '○'}
                </button>
              </td>
              <td>{take.time ?? ''}</td>
              <td>{take.camera ?? ''}</td>
              <td>
                <select
                  aria-label={`How take ${take.take} went`}
                  value={take.status ?? 'good'}
                  onChange={(event) => actions.changeTake(take.id, { status: event.target.value })}
                >
                  {takeStatuses.map((one) => (
                    <option key={one.id} value={one.id}>
                      {one.label}
                    </option>
                  ))}
                </select>
              </td>
              <td className="on-set__take-note">
                <CommitField
                  aria-label={`Note of take ${take.take}`}
                  value={take.note ?? ''}
                  maxLength={2000}
                  onCommit={(text) => actions.changeTake(take.id, { note: text.trim() })}
                />
              </td>
              <td>
                <button type="button" onClick={() => actions.removeTake(take.id)}>
                  Remove
                </button>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </section>
  );
}
