import { useEffect, useRef, type KeyboardEvent } from 'react';
import { createPortal } from 'react-dom';

export interface SpellingMenuProps {
  word: string;
  suggestions: string[];
  at: { x: number; y: number };
  onChoose(suggestion: string): void;
  onLearn(): void;
  onIgnore(): void;
  onClose(): void;
}

/** The context menu on a misspelt word: its corrections, then "add to the dictionary" and "ignore". */
export function SpellingMenu({ word, suggestions, at, onChoose, onLearn, onIgnore, onClose }: SpellingMenuProps) {
  const menuRef = useRef<HTMLDivElement>(null);
  const items = () => [...(menuRef.current?.querySelectorAll<HTMLButtonElement>('button[role="menuitem"]:not(:disabled)') ?? [])];

  useEffect(() => {
    items()[0]?.focus();
    const onPointerDown = (event: PointerEvent) => {
      if (!menuRef.current?.contains(event.target as Node)) onClose();
    };
    document.addEventListener('pointerdown', onPointerDown, true);
    return () => document.removeEventListener('pointerdown', onPointerDown, true);
  }, [onClose]);

  const onKeyDown = (event: KeyboardEvent) => {
    const list = items();
    const index = list.indexOf(document.activeElement as HTMLButtonElement);
    const go = (next: number) => list[(next + list.length) % list.length]?.focus();
    if (event.key === 'ArrowDown') go(index + 1);
    else if (event.key === 'ArrowUp') go(index - 1);
    else if (event.key === 'Home') go(0);
    else if (event.key === 'End') go(list.length - 1);
    else if (event.key === 'Escape' || event.key === 'Tab') onClose();
    else return;
    // Escape closes the menu only, not focus mode as well.
    event.preventDefault();
    event.stopPropagation();
  };

  // On the body, so the workspace's zoom doesn't move it away from the pointer.
  return createPortal(
    <div
      ref={menuRef}
      className="spelling-menu"
      role="menu"
      aria-label={`Spelling of “${word}”`}
      style={{ left: at.x, top: at.y }}
      onKeyDown={onKeyDown}
      onContextMenu={(event) => event.preventDefault()}
    >
      {suggestions.length === 0 ? (
        <button type="button" role="menuitem" className="spelling-menu__none" disabled>
          No suggestions
        </button>
      ) : (
        suggestions.map((suggestion) => (
          <button key={suggestion} type="button" role="menuitem" className="spelling-menu__suggestion" onClick={() => onChoose(suggestion)}>
            {suggestion}
          </button>
        ))
      )}
      <hr role="separator" />
      <button type="button" role="menuitem" onClick={onLearn}>
        Add “{word}” to this script's dictionary
      </button>
      <button type="button" role="menuitem" onClick={onIgnore}>
        Ignore for now
      </button>
    </div>,
    document.body,
  );
}
