import { useState } from 'react';
import { raiseNotice } from '../../app/feedback/notices';
import { useWorkspace } from '../../app/workspaceStore';
import { CoreError, type FoundPlace } from '../../core/core';
import { coordinatesText, readCoordinates, roundCoordinate } from '../people/peopleText';
import { findPlaces } from './findPlaces';

export interface PlaceOnMapProps {
  lat?: number;
  lon?: number;
  onPlace(spot: { lat: number; lon: number } | null): void;
}

const nothingFound = 'Nothing found. Coordinates work too: right-click a spot in Maps and copy them.';

/** "On the map": the coordinates typed or pasted, or a town looked up by its name. */
export function PlaceOnMap({ lat, lon, onPlace }: PlaceOnMapProps) {
  const store = useWorkspace();
  const stored = coordinatesText(lat, lon);
  const [typed, setTyped] = useState<string | null>(null);
  const [town, setTown] = useState('');
  const [looking, setLooking] = useState(false);
  const [found, setFound] = useState<FoundPlace[] | null>(null);
  const shown = typed ?? stored;
  const unreadable = typed !== null && typed.trim() !== '' && readCoordinates(typed) === null;

  const find = async () => {
    setLooking(true);
    try {
      setFound(await findPlaces(store.core, town));
    } catch (error) {
      if (!(error instanceof CoreError)) throw error;
      raiseNotice(error.message);
      setFound(null);
    } finally {
      setLooking(false);
    }
  };

  return (
    <div className="place-on-map" data-testid="place-on-map">
      <input
        aria-label="Coordinates"
        placeholder="29.7604, -95.3698"
        aria-invalid={unreadable || undefined}
        title={unreadable ? 'A latitude and a longitude, such as 29.7604, -95.3698' : undefined}
        value={shown}
        onChange={(event) => {
          const text = event.target.value;
          setTyped(text);
          if (text.trim() === '') onPlace(null);
          else {
            const spot = readCoordinates(text);
            if (spot) onPlace(spot);
          }
        }}
        onBlur={() => setTyped(null)}
      />
      <form
        className="place-on-map__search"
        onSubmit={(event) => {
          event.preventDefault();
          if (town.trim().length >= 2 && !looking) void find();
        }}
      >
        <input aria-label="Town" placeholder="Houston" maxLength={200} value={town} onChange={(event) => setTown(event.target.value)} />
        <button type="submit" title="Looks up the town's name only" disabled={town.trim().length < 2 || looking}>
          {looking ? 'Looking…' : 'Find'}
        </button>
      </form>
      {found && found.length === 0 && <p className="people-place__quiet">{nothingFound}</p>}
      {found && found.length > 0 && (
        <div className="place-on-map__found" data-testid="found-places">
          {found.map((place, index) => (
            <button
              key={index}
              type="button"
              className="chip"
              onClick={() => {
                onPlace({ lat: roundCoordinate(place.lat), lon: roundCoordinate(place.lon) });
                setTyped(null);
                setFound(null);
              }}
            >
              {place.label}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
