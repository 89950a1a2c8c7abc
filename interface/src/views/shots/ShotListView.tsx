import { useEffect, useMemo, useState } from 'react';
import { cameraMoves, shotSizes } from '../../core/productionTypes';
import { useProduction, useProductionStore } from '../../app/production/productionStore';
import { CommitField } from '../breakdown/CommitField';
import { useStripboard } from '../stripboard/useStripboard';
import { shotsOf } from '../onset/onSetView';
import { shotActions } from './shotActions';
import { shotScenes } from './shotList';
import './shots.css';

const hint =
  'An AD or producer can check shots off on their phone as you go, and the crew see it live. Numbers follow the scene: 12A, 12B…';

/** The Shot list place: the planned shots of each scene, numbered by the core as they are added. */
export function ShotListView() {
  const records = useProductionStore();
  const { production } = useProduction();
  const board = useStripboard();
  const actions = useMemo(() => shotActions(records), [records]);
  const shots = useMemo(() => shotsOf(production), [production]);
  const scenes = useMemo(() => shotScenes(board.scenes, shots), [board.scenes, shots]);
  const [pickedId, setPickedId] = useState<string | null>(null);
  const scene = scenes.find((one) => one.id === pickedId) ?? scenes[0];
  useEffect(() => {
    if (pickedId && !scenes.some((one) => one.id === pickedId)) setPickedId(null);
  }, [scenes, pickedId]);

  if (!scene) {
    return (
      <section className="shot-list shot-list--empty" data-testid="shot-list" aria-label="Shot list">
        <p>Shots are listed per scene. Add a scene heading to the script to begin.</p>
      </section>
    );
  }

  const sceneShots = shots.filter((shot) => shot.sceneId === scene.id);
  const { change, remove } = actions;
  const add = () => void actions.add(scene.id);

  return (
    <section className="shot-list" data-testid="shot-list" aria-label="Shot list">
      <nav className="shot-list__scenes" aria-label="Scenes">
        {scenes.map((one) => (
          <button key={one.id} type="button" aria-pressed={one.id === scene.id} onClick={() => setPickedId(one.id)}>
            {one.label}
          </button>
        ))}
      </nav>
      <div className="shot-list__main">
        <header>
          <h2>
            {scene.number}. {scene.heading}
          </h2>
          <span className="shot-list__pages">{board.sceneEighths.get(scene.id) ?? '0'} pgs</span>
        </header>
        <p className="shot-list__hint">{hint}</p>
        {sceneShots.length > 0 && (
          <table className="shot-list__table">
            <thead>
              <tr>
                <th>Done</th>
                <th>Shot</th>
                <th>Size</th>
                <th>Move</th>
                <th>Lens</th>
                <th>What we see</th>
                <th aria-label="Remove" />
              </tr>
            </thead>
            <tbody>
              {sceneShots.map((shot) => (
                <tr key={shot.id} data-testid="shot-row">
                  <td>
                    <input type="checkbox" aria-label={`${shot.number} done`} checked={shot.done === true} onChange={(event) => change(shot, { done: event.target.checked })} />
                  </td>
                  <td>
                    <CommitField aria-label="Shot" className="shot-list__number" value={shot.number} maxLength={16} onCommit={(text) => text.trim() && change(shot, { number: text.trim() })} />
                  </td>
                  <td>
                    <select aria-label="Size" value={shot.size} onChange={(event) => change(shot, { size: event.target.value })}>
                      {shotSizes.map((size) => (
                        <option key={size}>{size}</option>
                      ))}
                    </select>
                  </td>
                  <td>
                    <select aria-label="Move" value={shot.movement ?? ''} onChange={(event) => change(shot, { movement: event.target.value || null })}>
                      <option value="">—</option>
                      {cameraMoves.map((move) => (
                        <option key={move}>{move}</option>
                      ))}
                    </select>
                  </td>
                  <td>
                    <CommitField aria-label="Lens" placeholder="Lens" value={shot.lens ?? ''} maxLength={32} onCommit={(text) => change(shot, { lens: text.trim() || null })} />
                  </td>
                  <td className="shot-list__what">
                    <CommitField
                      aria-label="What we see"
                      placeholder="Describe the frame"
                      value={shot.description}
                      maxLength={2000}
                      onCommit={(text) => change(shot, { description: text })}
                    />
                  </td>
                  <td>
                    <button type="button" onClick={() => remove(shot)}>
                      Remove
                    </button>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
        <button type="button" className="shot-list__add" onClick={add}>
          Add a shot
        </button>
      </div>
    </section>
  );
}
