import { useState } from 'react';
import { useProduction, useProductionStore } from '../../app/production/productionStore';
import { CommitField } from './CommitField';
import { breakdownMessages } from './breakdownText';
import { useBreakdownRun } from './useBreakdownRun';

const newCategoryColour = '#5C8A8A';

/** Rename, recolour, reorder, hide, add and remove categories. */
export function CategoriesView() {
  const { production: record } = useProduction();
  const production = useProductionStore();
  const run = useBreakdownRun();
  const [label, setLabel] = useState('');
  const [colour, setColour] = useState(newCategoryColour);
  const categories = production.query('breakdown.categories', {});
  const tagged = new Map<string, number>();
  for (const tag of record.tags) tagged.set(tag.category, (tagged.get(tag.category) ?? 0) + 1);

  return (
    <div className="breakdown-categories">
      <p className="breakdown__hint">{breakdownMessages.categoriesIntro}</p>
      <ul>
        {categories.map((category, i) => (
          <li key={category.id}>
            <input
              type="color"
              aria-label={`Colour of ${category.label}`}
              value={category.color.toLowerCase()}
              onChange={(event) => run('breakdown.changeCategory', { id: category.id, color: event.target.value.toUpperCase() })}
            />
            <CommitField aria-label="Label" maxLength={40} value={category.label} onCommit={(text) => run('breakdown.changeCategory', { id: category.id, label: text })} />
            <span className="breakdown-categories__count">{tagged.get(category.id) ?? 0} tagged</span>
            <button type="button" title="Move up" disabled={i === 0} onClick={() => run('breakdown.moveCategory', { id: category.id, position: i - 1 })}>
              ↑
            </button>
            <button type="button" title="Move down" disabled={i === categories.length - 1} onClick={() => run('breakdown.moveCategory', { id: category.id, position: i + 1 })}>
              ↓
            </button>
            <label>
              <input type="checkbox" checked={!category.hidden} onChange={(event) => run('breakdown.changeCategory', { id: category.id, hidden: !event.target.checked })} /> Show
            </label>
            {category.custom && (
              <button type="button" title="Anything tagged with it moves to Miscellaneous" onClick={() => run('breakdown.removeCategory', { id: category.id })}>
                Remove
              </button>
            )}
          </li>
        ))}
      </ul>
      <form
        onSubmit={(event) => {
          event.preventDefault();
          if (!label.trim()) return;
          if (run('breakdown.addCategory', { label, color: colour })) setLabel('');
        }}
      >
        <input aria-label="New category" placeholder="New category, e.g. Drones" maxLength={40} value={label} onChange={(event) => setLabel(event.target.value)} />
        <input type="color" aria-label="Colour of the new category" value={colour.toLowerCase()} onChange={(event) => setColour(event.target.value.toUpperCase())} />
        <button type="submit" disabled={!label.trim()}>
          Add category
        </button>
      </form>
      {record.categories !== undefined && (
        <button type="button" onClick={() => run('breakdown.resetCategories', {})}>
          Standard names, colors and order
        </button>
      )}
    </div>
  );
}
