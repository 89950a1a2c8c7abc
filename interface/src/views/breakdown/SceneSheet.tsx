import { useState } from 'react';
import { useProduction, useProductionStore } from '../../app/production/productionStore';
import { useWorkspace } from '../../app/workspaceStore';
import type { SceneEntry, Tag, TagSuggestion } from '../../core/productionTypes';
import { CommitArea, CommitField } from './CommitField';
import { elementKey } from './elementKey';
import { exportReport } from './reportExports';
import { breakdownMessages, flagLabel, flags, lengthText, sceneNumber, sceneStatuses, timesOfDay } from './breakdownText';
import { SceneTags } from './SceneTags';
import { useBreakdownRun } from './useBreakdownRun';

export interface SceneSheetProps {
  scene: SceneEntry;
  index: number;
  suggestions: TagSuggestion[];
  changed: boolean;
  onShowInScript(blockId: string): void;
}

const shownSuggestions = 12;

// The sheet's fields in their order; Time of day and Location are choices, drawn apart.
const textFields = [
  { field: 'scriptDay', label: 'Script day', placeholder: 'Day 1, Night 2…', max: 40 },
  { field: 'timeOfDay' },
  { field: 'prep', label: 'Prep time', placeholder: 'e.g. 1h', max: 40 },
  { field: 'estimate', label: 'Shoot time', placeholder: 'e.g. 2h 30m', max: 40 },
  { field: 'screenTime', label: 'Screen time', placeholder: 'e.g. 1:30', max: 20 },
  { field: 'episode', label: 'Episode', placeholder: 'e.g. 101', max: 20 },
  { field: 'locationId' },
  { field: 'unit', label: 'Unit', placeholder: 'Main, 2nd unit…', max: 40 },
  { field: 'sequence', label: 'Sequence', placeholder: 'e.g. The chase', max: 80 },
  { field: 'synopsis', label: 'Synopsis', placeholder: 'One line: what happens', max: 300 },
] as const;

/** The breakdown sheet of one scene: its facts, fields, flags, suggestions and tags. */
export function SceneSheet({ scene, index, suggestions, changed, onShowInScript }: SceneSheetProps) {
  const store = useWorkspace();
  const production = useProductionStore();
  const { production: record } = useProduction();
  const run = useBreakdownRun();
  const [removed, setRemoved] = useState<{ category: string; name: string; count: number } | null>(null);
  const [addCategory, setAddCategory] = useState('props');
  const [addName, setAddName] = useState('');
  const [everyScene, setEveryScene] = useState(false);

  const breakdown = record.sceneBreakdowns.find((entry) => entry.sceneId === scene.id) ?? {};
  const text = (field: string) => (typeof breakdown[field] === 'string' ? (breakdown[field] as string) : '');
  const status = text('status') || 'todo';
  const update = (fields: Record<string, unknown>) => run('breakdown.updateSceneBreakdown', { sceneId: scene.id, fields });
  const setField = (field: string, value: string) => update({ [field]: value.trim() === '' ? null : value });

  const eighths = store.query('document', 'pages.sceneEighths', {}).find((entry) => entry.sceneId === scene.id)?.text ?? '1/8';
  const categories = production.query('breakdown.categories', {});
  const offered = categories.filter((category) => !category.hidden);
  const sceneFlags = production.query('breakdown.sceneFlags', { sceneId: scene.id });
  const ownFlags = Array.isArray(breakdown.flags) ? (breakdown.flags as string[]) : [];
  const flagSuggestions = production.query('breakdown.suggestFlags', {}).filter((suggestion) => suggestion.sceneId === scene.id);
  const namesInCategory = production.query('breakdown.catalogue', { category: addCategory }).map((entry) => entry.name);
  const locations = (record.locations as { id: string; name: string }[] | undefined) ?? [];
  const checked = text('reviewed') !== '' && !changed;
  const categoryLabel = (id: string) => categories.find((category) => category.id === id)?.label ?? id.replace(/^custom:/, '');

  const removeTag = (tag: Tag) => {
    if (!run('breakdown.removeTag', { tagId: tag.id })) return;
    const key = elementKey(tag.category, tag.name);
    const others = new Set(
      production.production.tags.filter((other) => other.sceneId !== scene.id && elementKey(other.category, other.name) === key).map((other) => other.sceneId),
    );
    setRemoved(others.size > 0 ? { category: tag.category, name: tag.name, count: others.size } : null);
  };

  const add = () => {
    if (!addName.trim()) return;
    if (run('breakdown.tagByName', { sceneId: scene.id, category: addCategory, name: addName, everyScene })) setAddName('');
  };

  const timeChoices = timesOfDay.filter((time) => time !== scene.time);
  const storedTime = text('timeOfDay');
  if (storedTime && !timeChoices.includes(storedTime)) timeChoices.unshift(storedTime);

  return (
    <article className="scene-sheet" aria-label="Breakdown sheet">
      <header className="scene-sheet__head">
        <h3>{scene.heading}</h3>
        <button type="button" className="link-button" title="Show in script" onClick={() => onShowInScript(scene.id)}>
          ↗
        </button>
        <div className="scene-sheet__status" role="group" aria-label="Status">
          {sceneStatuses.map((entry) => (
            <button key={entry.id} type="button" aria-pressed={status === entry.id} onClick={() => status !== entry.id && update({ status: entry.id })}>
              {entry.label}
            </button>
          ))}
        </div>
      </header>

      {changed && (
        <p className="banner" role="status">
          {breakdownMessages.rewritten}{' '}
          <button type="button" className="link-button" onClick={() => run('breakdown.markChecked', { sceneId: scene.id })}>
            mark it checked
          </button>
          .
        </p>
      )}

      <dl className="scene-sheet__facts">
        <Fact label="Sheet" value={String(index + 1)} />
        <Fact label="Scene" value={sceneNumber(scene, index)} />
        <Fact label="Int / Ext" value={scene.setting === 'UNKNOWN' ? '–' : scene.setting} />
        <Fact label="Day / Night" value={storedTime || scene.time || '–'} />
        {scene.seconds !== undefined ? <Fact label="Length" value={lengthText(scene.seconds)} /> : <Fact label="Pages" value={eighths} />}
        <Fact label="Set" value={scene.location || scene.heading} />
      </dl>

      <div className="scene-sheet__fields">
        {textFields.map((entry) => {
          if (entry.field === 'timeOfDay') {
            return (
              <label key={entry.field}>
                Time of day
                <select value={storedTime} onChange={(event) => setField('timeOfDay', event.target.value)}>
                  <option value="">{scene.time ? `${scene.time} (from the heading)` : 'From the heading'}</option>
                  {timeChoices.map((time) => (
                    <option key={time} value={time}>
                      {time}
                    </option>
                  ))}
                </select>
              </label>
            );
          }
          if (entry.field === 'locationId') {
            return (
              <label key={entry.field}>
                Location
                <select value={text('locationId')} onChange={(event) => setField('locationId', event.target.value)}>
                  <option value="">Not chosen</option>
                  {locations.map((location) => (
                    <option key={location.id} value={location.id}>
                      {location.name || location.id}
                    </option>
                  ))}
                </select>
              </label>
            );
          }
          return (
            <label key={entry.field} className={entry.field === 'synopsis' ? 'scene-sheet__wide' : undefined}>
              {entry.label}
              <CommitField value={text(entry.field)} placeholder={entry.placeholder} maxLength={entry.max} onCommit={(value) => setField(entry.field, value)} />
            </label>
          );
        })}
      </div>

      <div className="scene-sheet__flags">
        <span>Flags:</span>
        {sceneFlags.map((flag) =>
          ownFlags.includes(flag) ? (
            <button key={flag} type="button" className="flag-chip is-on" title="Turn this flag off" onClick={() => run('breakdown.clearFlag', { sceneId: scene.id, flag })}>
              {flagLabel(flag)}
            </button>
          ) : (
            <button key={flag} type="button" className="flag-chip is-on" disabled title={breakdownMessages.flagFollowsTags}>
              {flagLabel(flag)}
            </button>
          ),
        )}
        {flagSuggestions.map((suggestion) => (
          <span key={suggestion.flag} className="flag-chip is-suggested">
            <button type="button" className="link-button" title={`Suggested by “${suggestion.words}”`} onClick={() => run('breakdown.setFlag', { sceneId: scene.id, flag: suggestion.flag })}>
              + {flagLabel(suggestion.flag)}?
            </button>{' '}
            <button type="button" className="link-button" title="Don't suggest this again for this scene" onClick={() => run('breakdown.clearFlag', { sceneId: scene.id, flag: suggestion.flag })}>
              no
            </button>
          </span>
        ))}
        <select value="" aria-label="Add a flag…" onChange={(event) => event.target.value && run('breakdown.setFlag', { sceneId: scene.id, flag: event.target.value })}>
          <option value="">Add a flag…</option>
          {flags
            .filter((flag) => !sceneFlags.includes(flag.id))
            .map((flag) => (
              <option key={flag.id} value={flag.id}>
                {flag.label}
              </option>
            ))}
        </select>
      </div>

      {suggestions.length > 0 && (
        <div className="scene-sheet__suggested">
          <span>Not tagged yet:</span>
          {suggestions.slice(0, shownSuggestions).map((suggestion) => (
            <button
              key={`${suggestion.category}\u0000${suggestion.name}`}
              type="button"
              className="tag-chip"
              style={{ '--tag-colour': categories.find((category) => category.id === suggestion.category)?.color } as React.CSSProperties}
              title={`Add to ${categoryLabel(suggestion.category)}`}
              onClick={() => run('breakdown.acceptSuggestions', { suggestions: [suggestion] })}
            >
              {suggestion.name}
            </button>
          ))}
          <button type="button" onClick={() => run('breakdown.acceptSuggestions', { suggestions })}>
            Add all {suggestions.length}
          </button>
        </div>
      )}

      {removed && (
        <p className="banner" role="status">
          {breakdownMessages.removedFromScene(removed.name, removed.count)}{' '}
          <button
            type="button"
            onClick={() => {
              run('breakdown.removeEverywhere', { category: removed.category, name: removed.name });
              setRemoved(null);
            }}
          >
            Remove it from every scene
          </button>{' '}
          <button type="button" onClick={() => setRemoved(null)}>
            Keep the others
          </button>
        </p>
      )}

      <SceneTags sceneId={scene.id} onRemove={removeTag} />

      <form
        className="scene-sheet__add"
        onSubmit={(event) => {
          event.preventDefault();
          add();
        }}
      >
        <select aria-label="Category" value={addCategory} onChange={(event) => setAddCategory(event.target.value)}>
          {offered.map((category) => (
            <option key={category.id} value={category.id}>
              {category.label}
            </option>
          ))}
        </select>
        <input
          aria-label="Name"
          placeholder="e.g. Vintage revolver"
          maxLength={120}
          list={`names-${scene.id}`}
          value={addName}
          onChange={(event) => setAddName(event.target.value)}
        />
        <datalist id={`names-${scene.id}`}>
          {namesInCategory.map((name) => (
            <option key={name} value={name} />
          ))}
        </datalist>
        <button type="submit" disabled={!addName.trim()}>
          Add
        </button>
        <label>
          <input type="checkbox" checked={everyScene} onChange={(event) => setEveryScene(event.target.checked)} /> and every scene it's mentioned
        </label>
      </form>

      <label className="scene-sheet__notes">
        Notes for this scene
        <CommitArea value={text('notes')} placeholder="Anything departments should know" maxLength={2000} rows={3} onCommit={(value) => setField('notes', value)} />
      </label>

      <div className="scene-sheet__actions">
        <button type="button" onClick={() => run('breakdown.markChecked', { sceneId: scene.id })}>
          {checked ? 'Checked against the script ✓' : 'Mark checked against the script'}
        </button>
        <button type="button" onClick={() => exportReport(store.core, 'report.breakdownSheets', { sceneIds: [scene.id] })}>
          This sheet as PDF
        </button>
      </div>
    </article>
  );
}

function Fact({ label, value }: { label: string; value: string }) {
  return (
    <div>
      <dt>{label}</dt>
      <dd>{value}</dd>
    </div>
  );
}
