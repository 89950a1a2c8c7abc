import { useState } from 'react';
import { useProductionStore } from '../../app/production/productionStore';
import type { SceneEntry, TagSuggestion } from '../../core/productionTypes';
import { breakdownMessages, sceneLabel, suggestionReasons } from './breakdownText';
import { useBreakdownRun } from './useBreakdownRun';

function suggestionKey(suggestion: TagSuggestion): string {
  return [suggestion.sceneId, suggestion.category, suggestion.name, suggestion.blockId ?? '', suggestion.range?.start ?? ''].join('\u0000');
}

/** Every suggestion across the script, scene by scene, each with a category to change before adding. */
export function SuggestionsView({ scenes, suggestions }: { scenes: SceneEntry[]; suggestions: TagSuggestion[] }) {
  const production = useProductionStore();
  const run = useBreakdownRun();
  // Both last only while the view is open.
  const [skipped, setSkipped] = useState<ReadonlySet<string>>(new Set());
  const [chosen, setChosen] = useState<ReadonlyMap<string, string>>(new Map());
  const categories = production.query('breakdown.categories', {}).filter((category) => !category.hidden);
  const left = suggestions.filter((suggestion) => !skipped.has(suggestionKey(suggestion)));
  const withCategory = (suggestion: TagSuggestion) => ({ ...suggestion, category: chosen.get(suggestionKey(suggestion)) ?? suggestion.category });

  if (left.length === 0) return <p className="breakdown__hint">{breakdownMessages.nothingToSuggest}</p>;

  const bySceneIndex = scenes.map((scene, i) => ({ scene, i, suggestions: left.filter((suggestion) => suggestion.sceneId === scene.id) }));
  return (
    <div className="breakdown-suggestions">
      <p>
        {breakdownMessages.suggestionsCount(left.length)}{' '}
        <button type="button" onClick={() => run('breakdown.acceptSuggestions', { suggestions: left.map(withCategory) })}>
          Add them all
        </button>{' '}
        {breakdownMessages.suggestionsPick}
      </p>
      {bySceneIndex
        .filter((group) => group.suggestions.length > 0)
        .map(({ scene, i, suggestions: inScene }) => (
          <section key={scene.id} className="breakdown-suggestions__scene">
            <h4>{sceneLabel(scene, i)}</h4>
            <ul>
              {inScene.map((suggestion) => {
                const key = suggestionKey(suggestion);
                return (
                  <li key={key}>
                    <span className="breakdown-suggestions__name">{suggestion.name}</span>
                    <span className="breakdown-suggestions__reason">{suggestionReasons[suggestion.reason]}</span>
                    <select
                      aria-label="Category"
                      value={chosen.get(key) ?? suggestion.category}
                      onChange={(event) => setChosen(new Map(chosen).set(key, event.target.value))}
                    >
                      {categories.map((category) => (
                        <option key={category.id} value={category.id}>
                          {category.label}
                        </option>
                      ))}
                    </select>
                    <button type="button" onClick={() => run('breakdown.acceptSuggestions', { suggestions: [withCategory(suggestion)] })}>
                      Add
                    </button>
                    <button type="button" onClick={() => setSkipped(new Set(skipped).add(key))}>
                      Skip
                    </button>
                  </li>
                );
              })}
            </ul>
          </section>
        ))}
    </div>
  );
}
