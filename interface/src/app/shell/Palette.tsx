import { useEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { paletteGroups, searchPalette, type PaletteEntry } from './palette';

/** The "Jump to anything" palette: a search field over scenes, characters, places and actions. */
export function Palette({ entries, onClose }: { entries: PaletteEntry[]; onClose: () => void }) {
  const [query, setQuery] = useState('');
  const [selected, setSelected] = useState(0);
  const field = useRef<HTMLInputElement>(null);
  const shown = useMemo(() => searchPalette(entries, query), [entries, query]);

  useEffect(() => field.current?.focus(), []);
  useEffect(() => setSelected(0), [query]);
  const list = useRef<HTMLDivElement>(null);
  useEffect(() => {
    list.current?.querySelector('[aria-selected="true"]')?.scrollIntoView({ block: 'nearest' });
  }, [selected, shown]);

  const run = (entry: PaletteEntry) => {
    onClose();
    entry.run();
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'ArrowDown') {
      event.preventDefault();
      setSelected((index) => Math.min(index + 1, shown.length - 1));
    } else if (event.key === 'ArrowUp') {
      event.preventDefault();
      setSelected((index) => Math.max(index - 1, 0));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      if (shown[selected]) run(shown[selected]);
    } else if (event.key === 'Escape') {
      event.preventDefault();
      onClose();
    }
  };

  return (
    <div className="palette-backdrop" onMouseDown={(event) => event.target === event.currentTarget && onClose()}>
      <div className="palette" role="dialog" aria-label="Jump to anything" data-testid="palette" onKeyDown={onKeyDown}>
        <input
          ref={field}
          className="palette__query"
          aria-label="Jump to anything"
          placeholder="A scene, a character, a place in the project, or something to do"
          value={query}
          onChange={(event) => setQuery(event.target.value)}
        />
        <div className="palette__list" role="listbox" ref={list}>
          {shown.length === 0 && <p className="palette__nothing">Nothing matches "{query}".</p>}
          {paletteGroups.map((group) => {
            const inGroup = shown.filter((entry) => entry.group === group);
            if (inGroup.length === 0) return null;
            return (
              <section key={group} className="palette__group" data-group={group}>
                <h3>{group}</h3>
                {inGroup.map((entry) => {
                  const index = shown.indexOf(entry);
                  return (
                    <div
                      key={`${group}:${index}`}
                      role="option"
                      aria-selected={index === selected}
                      className="palette__entry"
                      onMouseEnter={() => setSelected(index)}
                      onClick={() => run(entry)}
                    >
                      {entry.badge !== undefined && <span className="palette__badge">{entry.badge}</span>}
                      <span className="palette__label">{entry.label}</span>
                      {entry.hint && <span className="palette__hint">{entry.hint}</span>}
                      {entry.keys && <kbd className="palette__keys">{entry.keys}</kbd>}
                    </div>
                  );
                })}
              </section>
            );
          })}
        </div>
        <footer className="palette__foot">
          <span>↑↓ to move</span>
          <span>↵ to open</span>
          <span>esc to close</span>
        </footer>
      </div>
    </div>
  );
}
