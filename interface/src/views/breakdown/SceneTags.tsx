import { useState } from 'react';
import { useProduction, useProductionStore } from '../../app/production/productionStore';
import type { Tag } from '../../core/productionTypes';
import { CommitField } from './CommitField';
import { elementKey } from './elementKey';
import { breakdownMessages } from './breakdownText';
import { useBreakdownRun } from './useBreakdownRun';

/** The tags of a scene by category, cast first by cast number, each with its quantity, note and removal. */
export function SceneTags({ sceneId, onRemove }: { sceneId: string; onRemove(tag: Tag): void }) {
  useProduction();
  const production = useProductionStore();
  const run = useBreakdownRun();
  const [noting, setNoting] = useState<ReadonlySet<string>>(new Set());
  const groups = production.query('breakdown.tagsOfScene', { sceneId });
  if (groups.length === 0) return <p className="scene-sheet__empty">{breakdownMessages.nothingTagged}</p>;

  const castNumbers = new Map(
    production.query('breakdown.catalogue', { category: 'cast' }).map((entry) => [elementKey('cast', entry.name), entry.number]),
  );
  const numberOf = (tag: Tag) => castNumbers.get(elementKey(tag.category, tag.name));
  // Tags without a number (or with one that isn't a number) go last, keeping their order by name.
  const rank = (tag: Tag) => {
    const number = Number(numberOf(tag) || NaN);
    return Number.isFinite(number) ? number : Number.MAX_SAFE_INTEGER;
  };
  const byNumber = (a: Tag, b: Tag) => rank(a) - rank(b);
  const setQuantityAndNote = (tag: Tag, quantity: number | undefined, note: string | undefined) =>
    run('breakdown.setQuantityAndNote', { tagId: tag.id, ...(quantity !== undefined ? { quantity } : {}), ...(note !== undefined ? { note } : {}) });

  return (
    <div className="scene-tags">
      {groups.map((group) => (
        <section key={group.category} className="scene-tags__group" style={{ '--tag-colour': group.color } as React.CSSProperties}>
          <h4>{group.label}</h4>
          <ul>
            {(group.category === 'cast' ? [...group.tags].sort(byNumber) : group.tags).map((tag) => (
              <li key={tag.id} className="scene-tags__tag">
                <span className="scene-tags__name">
                  {group.category === 'cast' && numberOf(tag) ? `${numberOf(tag)}. ` : ''}
                  {tag.name}
                </span>
                <CommitField
                  className="scene-tags__qty"
                  type="number"
                  min={1}
                  max={99999}
                  aria-label="Qty"
                  placeholder="Qty"
                  value={tag.quantity === undefined ? '' : String(tag.quantity)}
                  onCommit={(text) => setQuantityAndNote(tag, text.trim() === '' ? 0 : Number(text), tag.note)}
                />
                <button
                  type="button"
                  className="link-button"
                  title="Note for this scene"
                  aria-pressed={noting.has(tag.id) || tag.note !== undefined}
                  onClick={() => setNoting(new Set([...noting, tag.id]))}
                >
                  ✎
                </button>
                {(noting.has(tag.id) || tag.note !== undefined) && (
                  <CommitField
                    className="scene-tags__note"
                    aria-label="Note for this scene"
                    placeholder="Note for this scene"
                    maxLength={200}
                    value={tag.note ?? ''}
                    onCommit={(text) => setQuantityAndNote(tag, tag.quantity, text)}
                  />
                )}
                <button type="button" className="link-button" title="Remove from this scene" onClick={() => onRemove(tag)}>
                  ×
                </button>
              </li>
            ))}
          </ul>
        </section>
      ))}
    </div>
  );
}
