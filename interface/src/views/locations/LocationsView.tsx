import { useState } from 'react';
import { useProduction, useProductionStore } from '../../app/production/productionStore';
import type { Toast } from '../../app/shell/shellCommands';
import type { Location } from '../../core/productionTypes';
import { usePeopleActions } from '../people/peopleActions';
import { LocationCard } from './LocationCard';
import { ShowMore, useShownCount } from '../people/ShowMore';
import '../people/people.css';

const cardsAtOnce = 200;

/** The Locations place: the real places, which script locations each plays, and where they are. */
export function LocationsView({ toast }: { toast?: Toast }) {
  const { production } = useProduction();
  const records = useProductionStore();
  const actions = usePeopleActions(toast);
  const [openId, setOpenId] = useState<string | null>(null);
  const [shown, showMore] = useShownCount(cardsAtOnce);
  const locations = (production.locations ?? []) as Location[];
  const scriptPlaces = records.query('locations.scriptPlaces', {}, { settled: true });
  const scenesPlayed = records.query('locations.scenesPlayed', {}, { settled: true });
  // The place just opened is drawn, wherever the list ends.
  const openAt = openId ? locations.findIndex((location) => location.id === openId) : -1;
  const drawn = Math.max(shown, openAt + 1);
  const unlinked = scriptPlaces.filter((place) => !place.linked).map((place) => place.name);

  const add = (places?: string[]) => {
    const change = actions.run('locations.add', places ? { places } : {});
    if (change?.id && !places) setOpenId(change.id);
  };

  return (
    <section className="locations-place" data-testid="locations" aria-label="Locations">
      <header className="people-place__bar">
        <h2>Locations</h2>
        {unlinked.length > 0 && (
          <button type="button" title={unlinked.join(', ')} onClick={() => add(unlinked)}>
            Add {unlinked.length} from the script
          </button>
        )}
        <button type="button" onClick={() => add()}>
          Add a place
        </button>
      </header>
      <p className="people-place__hint">
        One real place can play several script locations. Locked places go on call sheets the days their scenes shoot; with a spot on the map, call
        sheets can fill in sunrise, sunset and the forecast.
      </p>
      {locations.length === 0 ? (
        <p className="people-place__empty">No places yet.</p>
      ) : (
        <div className="locations-place__cards">
          {locations.slice(0, drawn).map((location) => (
            <LocationCard
              key={location.id}
              location={location}
              scenes={scenesPlayed[location.id] ?? 0}
              scriptPlaces={scriptPlaces.map((place) => place.name)}
              open={location.id === openId}
              onToggle={() => setOpenId(location.id === openId ? null : location.id)}
              actions={actions}
            />
          ))}
          <ShowMore total={locations.length} shown={drawn} step={cardsAtOnce} onMore={showMore} />
        </div>
      )}
    </section>
  );
}
