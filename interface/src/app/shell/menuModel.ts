/** The application menu as data: what the native bar, the palette and the shortcuts sheet are made from. */

export type PredefinedItem =
  | 'services' | 'hide' | 'hideOthers' | 'showAll' | 'quit' | 'closeWindow'
  | 'cut' | 'copy' | 'paste' | 'selectAll' | 'minimize' | 'zoom' | 'bringAllToFront' | 'fullscreen';

export interface MenuCommand {
  kind: 'command';
  label: string;
  /** An accelerator text such as "CmdOrCtrl+Shift+R". */
  keys?: string;
  hint?: string;
  checked?: boolean;
  enabled: boolean;
  run?: () => void;
}

export interface Submenu {
  kind: 'submenu';
  label: string;
  items: MenuEntry[];
  enabled: boolean;
}

export type MenuEntry =
  | { kind: 'separator' }
  | { kind: 'predefined'; item: PredefinedItem; label?: string }
  | Submenu
  | MenuCommand;

export interface Menu {
  label: string;
  macOnly?: boolean;
  items: MenuEntry[];
}

/** A command with the labels above it: "Edit", "Find" for Find Next. */
export interface PlacedCommand {
  command: MenuCommand;
  parents: string[];
  path: string;
}

/** Every command of the menus in order, with its path; submenus marked disabled are left out when asked. */
export function placedCommands(menus: Menu[], options: { skipMacOnly?: boolean; skipDisabledSubmenus?: boolean } = {}): PlacedCommand[] {
  const out: PlacedCommand[] = [];
  const walk = (items: MenuEntry[], parents: string[]) => {
    for (const item of items) {
      if (item.kind === 'command') out.push({ command: item, parents, path: [...parents, item.label].join('/') });
      else if (item.kind === 'submenu' && !(options.skipDisabledSubmenus && !item.enabled)) walk(item.items, [...parents, item.label]);
    }
  };
  for (const menu of menus) {
    if (options.skipMacOnly && menu.macOnly) continue;
    walk(menu.items, [menu.label]);
  }
  return out;
}

/** The command at a path such as "Edit/Find/Find Next", as the current model has it. */
export function commandAt(menus: Menu[], path: string): MenuCommand | null {
  return placedCommands(menus).find((placed) => placed.path === path)?.command ?? null;
}

/** Runs the command at a path when it exists and is enabled; answers whether it ran. */
export function runPath(menus: Menu[], path: string): boolean {
  const command = commandAt(menus, path);
  if (!command || !command.enabled || !command.run) return false;
  command.run();
  return true;
}

/** The native menu service's items. */
export type NativeItem =
  | { type: 'submenu'; text: string; enabled?: boolean; items: NativeItem[] }
  | { type: 'command'; text: string; enabled?: boolean; accelerator?: string; checked?: boolean }
  | { type: 'separator' }
  | { type: 'predefined'; item: string; text?: string };

// The predefined items the host's menu service knows; the others belong to the Mac's own menus.
const nativePredefined = new Set<PredefinedItem>(['cut', 'copy', 'paste', 'selectAll', 'minimize', 'fullscreen', 'closeWindow', 'quit']);

function nativeEntries(items: MenuEntry[]): NativeItem[] {
  const out: NativeItem[] = [];
  for (const item of items) {
    switch (item.kind) {
      case 'separator':
        out.push({ type: 'separator' });
        break;
      case 'predefined':
        if (nativePredefined.has(item.item)) out.push(item.label ? { type: 'predefined', item: item.item, text: item.label } : { type: 'predefined', item: item.item });
        break;
      case 'submenu':
        out.push({ type: 'submenu', text: item.label, enabled: item.enabled, items: nativeEntries(item.items) });
        break;
      case 'command': {
        const command: NativeItem = { type: 'command', text: item.label, enabled: item.enabled };
        if (item.keys) command.accelerator = item.keys;
        if (item.checked !== undefined) command.checked = item.checked;
        out.push(command);
        break;
      }
    }
  }
  // Dropping the Mac's own items may leave separators with nothing between them.
  return out.filter((item, index) => item.type !== 'separator' || (index > 0 && index < out.length - 1 && out[index + 1].type !== 'separator'));
}

/**
 * The model's text without its actions, as the native bar is built from it; Mac-only menus only on a Mac.
 * Elsewhere the application menu and its Quit are gone, so File ends with Close Window and Quit, as
 * GNOME applications have it.
 */
export function nativeMenuItems(menus: Menu[], mac: boolean): NativeItem[] {
  return menus
    .filter((menu) => mac || !menu.macOnly)
    .map((menu) => {
      const items = nativeEntries(menu.items);
      const closes = items.at(-1)?.type === 'predefined' && (items.at(-1) as { item: string }).item === 'closeWindow';
      if (!mac && menu.label === 'File' && closes) items.push({ type: 'predefined', item: 'quit' });
      return { type: 'submenu', text: menu.label, items };
    });
}
