import { useCallback, useRef, useState } from 'react';
import { acceleratorSymbols } from './accelerators';
import type { Menu, MenuEntry } from './menuModel';
import { usePopupClose } from './usePopupClose';

// The names the platform's own items go by where the page draws them itself.
const predefinedLabels: Record<string, string> = {
  cut: 'Cut', copy: 'Copy', paste: 'Paste', selectAll: 'Select All', closeWindow: 'Close Window', fullscreen: 'Full Screen',
};

/** A menu's items as the page draws them; `onDone` runs before a chosen command. */
export function MenuItems({ items, onDone }: { items: MenuEntry[]; onDone: () => void }) {
  return (
    <ul className="menu-list" role="menu">
      {items.map((item, index) => {
        switch (item.kind) {
          case 'separator':
            return <li key={index} className="menu-separator" role="separator" />;
          case 'predefined': {
            // The browser keeps its own editing and window commands; they are shown for their keys.
            const label = item.label ?? predefinedLabels[item.item];
            return label ? (
              <li key={index} role="menuitem" aria-disabled="true" className="menu-item menu-item--disabled">
                <span className="menu-item__check" />
                <span className="menu-item__label">{label}</span>
              </li>
            ) : null;
          }
          case 'submenu':
            return (
              <li key={index} role="menuitem" aria-haspopup="menu" aria-disabled={!item.enabled} className={`menu-item menu-item--sub${item.enabled ? '' : ' menu-item--disabled'}`}>
                <span className="menu-item__label">{item.label}</span>
                <span className="menu-item__arrow">›</span>
                {item.enabled && <MenuItems items={item.items} onDone={onDone} />}
              </li>
            );
          case 'command':
            return (
              <li
                key={index}
                role={item.checked === undefined ? 'menuitem' : 'menuitemcheckbox'}
                aria-checked={item.checked}
                aria-disabled={!item.enabled}
                title={item.hint}
                className={`menu-item${item.enabled ? '' : ' menu-item--disabled'}`}
                onClick={(event) => {
                  event.stopPropagation();
                  if (!item.enabled || !item.run) return;
                  onDone();
                  item.run();
                }}
              >
                <span className="menu-item__check">{item.checked ? '✓' : ''}</span>
                <span className="menu-item__label">{item.label}</span>
                {item.keys && <kbd className="menu-item__keys">{acceleratorSymbols(item.keys)}</kbd>}
              </li>
            );
        }
      })}
    </ul>
  );
}

/** The menus drawn by the page, where no native menu bar is there to show them. */
export function MenuBar({ menus }: { menus: Menu[] }) {
  const [open, setOpen] = useState<string | null>(null);
  const bar = useRef<HTMLElement>(null);

  const close = useCallback(() => setOpen(null), []);
  usePopupClose(bar, open !== null, close);

  return (
    <nav className="menu-bar" ref={bar} aria-label="Menu" data-testid="menu-bar">
      {menus.map((menu) => (
        <div key={menu.label} className="menu-bar__menu" onMouseEnter={() => open !== null && setOpen(menu.label)}>
          <button type="button" aria-expanded={open === menu.label} onClick={() => setOpen(open === menu.label ? null : menu.label)}>
            {menu.label}
          </button>
          {open === menu.label && <MenuItems items={menu.items} onDone={() => setOpen(null)} />}
        </div>
      ))}
    </nav>
  );
}
