import type { Light } from './light';
import type { ShellCommands, Toggle } from './shellCommands';
import { Sheet } from './Sheet';

export interface ViewOptionsProps {
  commands: ShellCommands;
  light: Light;
  zoom: number;
  setLight(light: Light): void;
  zoomBy(step: 'in' | 'out' | 'actual'): void;
  onClose(): void;
}

const lights: [Light, string][] = [
  ['day', 'Day'],
  ['night', 'Night'],
  ['system', 'Follow the Mac'],
];

/** The view options in one place: the same preferences the View menu checks, and the light and zoom. */
export function ViewOptionsSheet({ commands, light, zoom, setLight, zoomBy, onClose }: ViewOptionsProps) {
  const toggles: [string, Toggle | undefined][] = [
    ['Focus Mode', commands.focusMode],
    ['Typewriter Scrolling', commands.typewriterScrolling],
    ['Scene List', commands.sceneList],
    ['Format Checks', commands.formatChecks],
    ['Quiet Checks While Writing', commands.quietChecks],
    ['Check Spelling While Typing', commands.spellingWhileTyping],
  ];

  return (
    <Sheet title="View Options" testId="view-options" onClose={onClose}>
      <section>
        {toggles
          .filter((entry): entry is [string, Toggle] => entry[1] !== undefined)
          .map(([label, toggle]) => (
            <label key={label} className="view-options__row" title={toggle.unavailable}>
              <input type="checkbox" disabled={!!toggle.unavailable} checked={!toggle.unavailable && toggle.on} onChange={() => toggle.toggle()} />
              {label}
            </label>
          ))}
      </section>
      <section>
        <h3>Light</h3>
        {lights.map(([value, label]) => (
          <label key={value} className="view-options__row">
            <input type="radio" name="light" checked={light === value} onChange={() => setLight(value)} />
            {label}
          </label>
        ))}
      </section>
      <section>
        <h3>Zoom</h3>
        <div className="view-options__zoom">
          <button type="button" aria-label="Zoom Out" disabled={zoom <= 0.6} onClick={() => zoomBy('out')}>−</button>
          <output aria-label="Zoom">{Math.round(zoom * 100)}%</output>
          <button type="button" aria-label="Zoom In" disabled={zoom >= 2} onClick={() => zoomBy('in')}>+</button>
          <button type="button" disabled={zoom === 1} onClick={() => zoomBy('actual')}>Actual Size</button>
        </div>
      </section>
    </Sheet>
  );
}
