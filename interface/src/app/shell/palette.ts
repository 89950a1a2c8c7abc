import { shortcutText } from '../../platform/shortcutText';
import { placedCommands, type Menu } from './menuModel';
import { view, type ViewId } from './views';

export type PaletteGroup = 'Characters' | 'Scenes' | 'Go to' | 'Do something';

export const paletteGroups: PaletteGroup[] = ['Characters', 'Scenes', 'Go to', 'Do something'];

export interface PaletteEntry {
  group: PaletteGroup;
  badge?: string;
  label: string;
  hint?: string;
  /** The shortcut as symbols, or another short text shown where keys go. */
  keys?: string;
  /** What the query is matched against, lower case. */
  search: string;
  run(): void;
}

export interface PaletteCharacter {
  name: string;
  scenes: number;
  firstSceneId: string | null;
}

export interface PaletteScene {
  id: string;
  /** The scene number, or its position when it has none. */
  badge: string;
  heading: string;
  shootDay?: string;
  /** "1 3/8", as pagination writes a scene's eighths. */
  eighths?: string;
  /** Every speaking name of the scene, in the order they first speak. */
  speakers: string[];
}

export interface PaletteAction {
  label: string;
  hint?: string;
  keys?: string;
  run(): void;
}

function onlyFirstUpper(name: string): string {
  const lower = name.toLowerCase();
  return lower.charAt(0).toUpperCase() + lower.slice(1);
}

// Menu commands the palette's own fixed actions already offer.
const coveredByActions = new Set([
  'take a breath', 'focus mode', 'open or import', 'share a read-only link', 'title page', 'people and devices',
  'park an idea for later', 'jump to anything', 'go to scene',
]);

function withoutEllipsis(label: string): string {
  return label.endsWith('…') ? label.slice(0, -1) : label;
}

/** Every entry of the palette, group by group. */
export function paletteEntries(input: {
  characters: PaletteCharacter[];
  scenes: PaletteScene[];
  views: ViewId[];
  actions: PaletteAction[];
  menus: Menu[];
  openScene(id: string): void;
  showView(id: ViewId): void;
  /** Shortcuts are written the Mac's way. */
  mac: boolean;
}): PaletteEntry[] {
  const entries: PaletteEntry[] = [];
  for (const character of input.characters) {
    const scenes = character.scenes === 1 ? 'scene' : 'scenes';
    entries.push({
      group: 'Characters',
      badge: character.name.charAt(0).toUpperCase(),
      label: onlyFirstUpper(character.name),
      hint: `Speaks in ${character.scenes} ${scenes}. Opens the first.`,
      search: character.name.toLowerCase(),
      run: () => {
        if (character.firstSceneId) input.openScene(character.firstSceneId);
      },
    });
  }
  for (const scene of input.scenes) {
    const hint = [scene.shootDay, scene.eighths && `${scene.eighths} pages`, ...scene.speakers.slice(0, 3)]
      .filter((part) => part)
      .join(' · ');
    entries.push({
      group: 'Scenes',
      badge: scene.badge,
      label: scene.heading,
      hint: hint || undefined,
      search: [scene.heading, scene.badge, ...scene.speakers].join(' ').toLowerCase(),
      run: () => input.openScene(scene.id),
    });
  }
  for (const id of input.views) {
    const { name, group } = view(id);
    entries.push({ group: 'Go to', badge: '→', label: name, hint: group, search: `${name} ${group}`.toLowerCase(), run: () => input.showView(id) });
  }
  for (const action of input.actions) {
    entries.push({ group: 'Do something', ...action, search: [action.label, action.hint ?? ''].join(' ').toLowerCase() });
  }
  for (const { command, parents } of placedCommands(input.menus, { skipMacOnly: true, skipDisabledSubmenus: true })) {
    const label = withoutEllipsis(command.label);
    if (!command.enabled || !command.run || coveredByActions.has(label.toLowerCase())) continue;
    const place = parents.join(' › ');
    const run = command.run;
    entries.push({
      group: 'Do something',
      label,
      hint: command.hint ? `${place} · ${command.hint}` : place,
      keys: command.keys ? shortcutText(command.keys, input.mac) : undefined,
      search: [label, place, command.hint ?? ''].join(' ').toLowerCase(),
      run,
    });
  }
  return entries;
}

export const perGroup = 8;
export const scenesWithoutQuery = 5;

/**
 * The entries a query shows: every word of the lower-cased query must be in the entry's searchable text;
 * group by group, at most eight each, and at most five scenes while the query is empty.
 */
export function searchPalette(entries: PaletteEntry[], query: string): PaletteEntry[] {
  const words = query.toLowerCase().split(/\s+/).filter((word) => word !== '');
  const shown: PaletteEntry[] = [];
  for (const group of paletteGroups) {
    const limit = words.length === 0 && group === 'Scenes' ? scenesWithoutQuery : perGroup;
    let taken = 0;
    for (const entry of entries) {
      if (taken >= limit) break;
      if (entry.group !== group || !words.every((word) => entry.search.includes(word))) continue;
      shown.push(entry);
      taken++;
    }
  }
  return shown;
}
