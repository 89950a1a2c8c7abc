import { useRef, useState } from 'react';
import { pictureId } from '../../app/production/pictureImport';
import { useWorkspace } from '../../app/workspaceStore';
import type { ImageItem, Location } from '../../core/productionTypes';
import { CommitArea, CommitField } from '../breakdown/CommitField';
import type { PeopleActions } from '../people/peopleActions';
import { labelOf, locationStatuses, scenesText } from '../people/peopleText';
import { importPictures } from '../people/pictures';
import { PlaceOnMap } from './PlaceOnMap';

export interface LocationCardProps {
  location: Location;
  /** Scenes of the script at one of the places it plays. */
  scenes: number;
  /** The script's places, in script order. */
  scriptPlaces: readonly string[];
  open: boolean;
  onToggle(): void;
  actions: PeopleActions;
}

const maxPhotos = 12;

type ShortField = 'address' | 'contactName' | 'contactPhone' | 'fee' | 'parking' | 'nearestHospital';
type LongField = 'facilities' | 'sound' | 'notes';

/** A location's name as its card shows it: the real name, else the script places it plays. */
export function locationTitle(location: Location): string {
  return location.name.trim() || location.scriptNames.join(', ') || 'New place';
}

/** One real place: its card, and when opened everything about it. */
export function LocationCard({ location, scenes, scriptPlaces, open, onToggle, actions }: LocationCardProps) {
  const store = useWorkspace();
  const fileInput = useRef<HTMLInputElement>(null);
  const [adding, setAdding] = useState(false);
  const update = (fields: Record<string, unknown>, groupKey?: string) => actions.update('locations', location.id, fields, groupKey);
  const photos = location.images ?? [];
  const plays = location.scriptNames;
  const chips = [...scriptPlaces, ...plays.filter((name) => !scriptPlaces.includes(name))];

  const addPhotos = async (files: File[]) => {
    setAdding(true);
    try {
      const added: ImageItem[] = (await importPictures(store.core, files, maxPhotos - photos.length)).map((src) => ({ id: pictureId(), src }));
      if (added.length > 0) update({ images: [...photos, ...added] });
    } finally {
      setAdding(false);
    }
  };
  const short = (field: ShortField, label: string, placeholder?: string) => (
    <label>
      {label}
      <CommitField maxLength={200} placeholder={placeholder} value={location[field] ?? ''} onCommit={(value) => update({ [field]: value.trim() ? value : null })} />
    </label>
  );
  const long = (field: LongField, label: string, placeholder?: string) => (
    <label>
      {label}
      <CommitArea rows={2} maxLength={2000} placeholder={placeholder} value={location[field] ?? ''} onCommit={(value) => update({ [field]: value.trim() ? value : null })} />
    </label>
  );

  return (
    <article className={`location-card${open ? ' location-card--open' : ''}`} data-testid="location" data-id={location.id}>
      <button type="button" className="location-card__summary" aria-expanded={open} onClick={onToggle}>
        {photos[0] ? <img src={photos[0].src} alt="" /> : <span className="location-card__no-photo" aria-hidden="true" />}
        <span className="location-card__title">{locationTitle(location)}</span>
        <span className="location-card__plays">
          {plays.length > 0 ? `Plays ${plays.join(', ')}` : 'Not linked to the script yet'}
          {' · '}
          {scenesText(scenes)}
        </span>
        <span className="location-card__status">{labelOf(locationStatuses, location.status)}</span>
      </button>
      {open && (
        <div className="location-card__detail">
          <div className="location-card__grid">
            <label>
              Place
              <CommitField maxLength={200} placeholder="Name of the real place" autoFocus value={location.name} onCommit={(name) => update({ name })} />
            </label>
            <label>
              Status
              <select value={location.status ?? 'scouting'} onChange={(event) => update({ status: event.target.value })}>
                {locationStatuses.map((status) => (
                  <option key={status.value} value={status.value}>
                    {status.label}
                  </option>
                ))}
              </select>
            </label>
            {short('address', 'Address')}
            {short('contactName', 'Contact')}
            {short('contactPhone', 'Contact phone')}
            {short('fee', 'Fee', '$800/day')}
            {short('parking', 'Parking')}
            {short('nearestHospital', 'Nearest hospital')}
          </div>
          <fieldset>
            <legend>Plays in the script as</legend>
            {chips.length === 0 && <span className="people-place__quiet">The script has no locations yet.</span>}
            {chips.map((name) => (
              <label key={name} className="chip">
                <input
                  type="checkbox"
                  checked={plays.includes(name)}
                  onChange={(event) => update({ scriptNames: event.target.checked ? [...plays, name] : plays.filter((other) => other !== name) })}
                />{' '}
                {name}
              </label>
            ))}
          </fieldset>
          <fieldset>
            <legend>On the map</legend>
            <PlaceOnMap
              lat={location.lat}
              lon={location.lon}
              onPlace={(spot) => update(spot ?? { lat: null, lon: null }, `map:${location.id}`)}
            />
          </fieldset>
          {long('facilities', 'Power, restrooms, holding', 'Two 20A circuits in the kitchen; restrooms in the shop')}
          {long('sound', 'Sound', 'Trains at a quarter past; AC can be turned off')}
          {long('notes', 'Notes')}
          <fieldset>
            <legend>Photos</legend>
            <div className="location-card__photos">
              {photos.map((photo) => (
                <figure key={photo.id}>
                  <img src={photo.src} alt={photo.caption ?? locationTitle(location)} />
                  <button
                    type="button"
                    className="link-button"
                    onClick={() => update({ images: photos.length > 1 ? photos.filter((other) => other.id !== photo.id) : null })}
                  >
                    Remove
                  </button>
                </figure>
              ))}
            </div>
            <button
              type="button"
              disabled={adding || photos.length >= maxPhotos}
              title={photos.length >= maxPhotos ? 'A place keeps up to 12 photos' : undefined}
              onClick={() => fileInput.current?.click()}
            >
              {adding ? 'Adding…' : 'Add photos'}
            </button>
            <input
              ref={fileInput}
              type="file"
              hidden
              multiple
              accept="image/png,image/jpeg,image/webp,image/heic"
              data-testid="location-photos"
              onChange={(event) => {
                const files = [...(event.target.files ?? [])];
                event.target.value = '';
                if (files.length > 0) void addPhotos(files);
              }}
            />
          </fieldset>
          <button
            type="button"
            className="location-card__remove"
            onClick={() => actions.remove('locations', location.id, `${location.name.trim() || 'Location'} removed.`)}
          >
            Remove this place
          </button>
        </div>
      )}
    </article>
  );
}
