import { useCallback, useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { shortcutText } from '../../platform/shortcutText';
import type { Menu, MenuEntry } from './menuModel';
import { usePopupClose } from './usePopupClose';

// The names the platform's own items go by where the page draws them itself.
const predefinedLabels: Record<string, string> = {
  cut: 'Cut', copy: 'Copy', paste: 'Paste', selectAll: 'Select All', closeWindow: 'Close Window', fullscreen: 'Full Screen',
};

/** Which item takes the keyboard when a menu opens. */
export type MenuFocus = 'first' | 'last' | null;

// The keys walk what can be chosen: separators and disabled items are stepped over.
function choosable(item: MenuEntry): boolean {
  return (item.kind === 'command' && item.enabled && item.run !== undefined) || (item.kind === 'submenu' && item.enabled);
}

function nextChoosable(items: MenuEntry[], from: number, step: 1 | -1): number {
  for (let moved = 1; moved <= items.length; moved++) {
    const index = (((from + step * moved) % items.length) + items.length) % items.length;
    if (choosable(items[index])) return index;
  }
  return -1;
}

export interface MenuItemsProps {
  items: MenuEntry[];
  /** Closes every open menu; runs before a chosen command. */
  onDone: () => void;
  /** The item to focus as the list opens. */
  focus?: MenuFocus;
  /** Left or Escape in a submenu: back to the item that opened it. */
  onBack?: () => void;
  /** Escape in the outermost list. */
  onEscape?: () => void;
  /** Left or Right past the edge of the lists: the menu beside this one. */
  onSideways?: (step: 1 | -1) => void;
  labelledBy?: string;
  /** A submenu's name, for assistive technology. */
  label?: string;
}

/** A menu's items as the page draws them, walked by mouse or keys as a native menu is. */
export function MenuItems({ items, onDone, focus = null, onBack, onEscape, onSideways, labelledBy, label }: MenuItemsProps) {
  const list = useRef<HTMLUListElement>(null);
  const [open, setOpen] = useState<{ index: number; focus: MenuFocus } | null>(null);

  const focusItem = useCallback((index: number) => {
    (list.current?.children[index] as HTMLElement | undefined)?.focus();
  }, []);

  useEffect(() => {
    if (!focus) return;
    const index = nextChoosable(items, focus === 'first' ? -1 : items.length, focus === 'first' ? 1 : -1);
    if (index >= 0) focusItem(index);
    // Only as the list opens: later changes of the model leave the keyboard where it is.
  }, []);

  const choose = (index: number) => {
    const item = items[index];
    if (item.kind === 'submenu' && item.enabled) setOpen({ index, focus: 'first' });
    else if (item.kind === 'command' && item.enabled && item.run) {
      onDone();
      item.run();
    }
  };

  const onKeyDown = (event: KeyboardEvent<HTMLUListElement>) => {
    const element = (event.target as HTMLElement).closest('li');
    const ul = list.current;
    if (!ul || !element || element.parentElement !== ul) return;
    const current = [...ul.children].indexOf(element);
    const item = items[current];
    switch (event.key) {
      case 'ArrowDown':
      case 'ArrowUp': {
        const next = nextChoosable(items, current, event.key === 'ArrowDown' ? 1 : -1);
        if (next >= 0) focusItem(next);
        break;
      }
      case 'Home':
      case 'End': {
        const next = nextChoosable(items, event.key === 'Home' ? -1 : items.length, event.key === 'Home' ? 1 : -1);
        if (next >= 0) focusItem(next);
        break;
      }
      case 'ArrowRight':
        if (item?.kind === 'submenu' && item.enabled) setOpen({ index: current, focus: 'first' });
        else onSideways?.(1);
        break;
      case 'ArrowLeft':
        if (onBack) onBack();
        else onSideways?.(-1);
        break;
      case 'Enter':
      case ' ':
        choose(current);
        break;
      case 'Escape':
        if (onBack) onBack();
        else if (onEscape) onEscape();
        // A list in a panel of its own leaves Escape to the panel.
        else return;
        break;
      default:
        return;
    }
    // Handled here: neither the menu around this one nor the page sees the key.
    event.preventDefault();
    event.stopPropagation();
  };

  const back = (index: number) => () => {
    setOpen(null);
    focusItem(index);
  };

  return (
    <ul className="menu-list" role="menu" ref={list} aria-labelledby={labelledBy} aria-label={label} onKeyDown={onKeyDown}>
      {items.map((item, index) => {
        const hover = () => {
          if (choosable(item)) focusItem(index);
          setOpen(item.kind === 'submenu' && item.enabled ? { index, focus: null } : null);
        };
        switch (item.kind) {
          case 'separator':
            return <li key={index} className="menu-separator" role="separator" />;
          case 'predefined': {
            // The browser keeps its own editing and window commands; they are shown for their keys.
            const label = item.label ?? predefinedLabels[item.item];
            return label ? (
              <li key={index} role="menuitem" tabIndex={-1} aria-disabled="true" className="menu-item menu-item--disabled" onMouseEnter={hover}>
                <span className="menu-item__check" />
                <span className="menu-item__label">{label}</span>
              </li>
            ) : null;
          }
          case 'submenu': {
            const isOpen = open?.index === index;
            return (
              <li
                key={index}
                role="menuitem"
                tabIndex={-1}
                aria-haspopup="menu"
                aria-expanded={item.enabled ? isOpen : undefined}
                aria-disabled={!item.enabled}
                className={`menu-item menu-item--sub${item.enabled ? '' : ' menu-item--disabled'}${isOpen ? ' is-open' : ''}`}
                onMouseEnter={hover}
              >
                <span className="menu-item__label">{item.label}</span>
                <span className="menu-item__arrow">›</span>
                {item.enabled && isOpen && (
                  <MenuItems items={item.items} label={item.label} onDone={onDone} focus={open.focus} onBack={back(index)} onSideways={onSideways} />
                )}
              </li>
            );
          }
          case 'command':
            return (
              <li
                key={index}
                role={item.checked === undefined ? 'menuitem' : 'menuitemcheckbox'}
                tabIndex={-1}
                aria-checked={item.checked}
                aria-disabled={!item.enabled}
                title={item.hint}
                className={`menu-item${item.enabled ? '' : ' menu-item--disabled'}`}
                onMouseEnter={hover}
                onClick={(event) => {
                  event.stopPropagation();
                  choose(index);
                }}
              >
                <span className="menu-item__check">{item.checked ? '✓' : ''}</span>
                <span className="menu-item__label">{item.label}</span>
                {item.keys && <kbd className="menu-item__keys">{shortcutText(item.keys)}</kbd>}
              </li>
            );
        }
      })}
    </ul>
  );
}

/**
 * The menus drawn by the page, where no native menu bar is there to show them: a menu bar the keys
 * walk as the platform's own (F10 to reach it, arrows, Enter, Escape back to where the writer was).
 */
export function MenuBar({ menus }: { menus: Menu[] }) {
  const [open, setOpen] = useState<{ label: string; focus: MenuFocus } | null>(null);
  // The menu the arrows stand on while none is open.
  const [current, setCurrent] = useState(0);
  const bar = useRef<HTMLElement>(null);
  // Where the keyboard was before it came to the menus, so that leaving them gives it back.
  const returnTo = useRef<HTMLElement | null>(null);

  const close = useCallback(() => setOpen(null), []);
  usePopupClose(bar, open !== null, close);

  const button = (index: number) => bar.current?.querySelectorAll<HTMLButtonElement>(':scope > .menu-bar__menu > button')[index];
  const leave = useCallback(() => {
    setOpen(null);
    const back = returnTo.current;
    returnTo.current = null;
    if (back?.isConnected) back.focus();
    else (document.activeElement as HTMLElement | null)?.blur();
  }, []);

  // F10 reaches the menu bar, as on Linux and Windows.
  useEffect(() => {
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key !== 'F10' || event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
      event.preventDefault();
      bar.current?.querySelector<HTMLButtonElement>(':scope > .menu-bar__menu > button[tabindex="0"]')?.focus();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  const sideways = (from: number, step: 1 | -1, keepOpen: boolean) => {
    const next = (from + step + menus.length) % menus.length;
    setCurrent(next);
    button(next)?.focus();
    if (keepOpen) setOpen({ label: menus[next].label, focus: 'first' });
  };

  const onButtonKey = (index: number) => (event: KeyboardEvent<HTMLButtonElement>) => {
    const label = menus[index].label;
    switch (event.key) {
      case 'ArrowRight':
      case 'ArrowLeft':
        sideways(index, event.key === 'ArrowRight' ? 1 : -1, open !== null);
        break;
      case 'ArrowDown':
      case 'Enter':
      case ' ':
        setOpen({ label, focus: 'first' });
        break;
      case 'ArrowUp':
        setOpen({ label, focus: 'last' });
        break;
      case 'Escape':
        leave();
        break;
      default:
        return;
    }
    event.preventDefault();
    event.stopPropagation();
  };

  return (
    <nav
      className="menu-bar"
      ref={bar}
      role="menubar"
      aria-label="Menu"
      data-testid="menu-bar"
      onFocus={(event) => {
        const from = event.relatedTarget as HTMLElement | null;
        if (from && !bar.current?.contains(from)) returnTo.current = from;
      }}
    >
      {menus.map((menu, index) => {
        const isOpen = open?.label === menu.label;
        const id = `menu-bar-${index}`;
        return (
          <div key={menu.label} className="menu-bar__menu" role="none" onMouseEnter={() => open !== null && !isOpen && setOpen({ label: menu.label, focus: null })}>
            <button
              type="button"
              id={id}
              role="menuitem"
              aria-haspopup="menu"
              aria-expanded={isOpen}
              tabIndex={index === current ? 0 : -1}
              onKeyDown={onButtonKey(index)}
              onClick={() => {
                setCurrent(index);
                setOpen(isOpen ? null : { label: menu.label, focus: null });
              }}
            >
              {menu.label}
            </button>
            {isOpen && (
              <MenuItems
                key={`${menu.label}-${open.focus}`}
                items={menu.items}
                focus={open.focus}
                labelledBy={id}
                onDone={leave}
                onEscape={leave}
                onSideways={(step) => sideways(index, step, true)}
              />
            )}
          </div>
        );
      })}
    </nav>
  );
}
