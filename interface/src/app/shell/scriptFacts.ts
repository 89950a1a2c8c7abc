import type { FormatEntry } from '../../core/core';
import type { ScriptDocument } from '../../core/scriptTypes';
import type { WorkspaceStore } from '../workspaceStore';
import type { PaletteCharacter, PaletteScene } from './palette';

/** The open document, asked once per settled version (the shell's views don't follow each keystroke). */
export function currentDocument(store: WorkspaceStore): ScriptDocument {
  return store.settledQuery('document', 'document.get', {}).document;
}

export function currentFormat(store: WorkspaceStore): FormatEntry {
  const formats = store.settledQuery('document', 'formats.list', {});
  const id = currentDocument(store).format;
  return formats.find((format) => format.id === id) ?? formats[0];
}

/** The scenes the palette lists: every scene that isn't omitted, with its eighths and speakers. */
export function paletteScenes(store: WorkspaceStore): PaletteScene[] {
  const document = currentDocument(store);
  const numbers = new Map(document.blocks.filter((block) => block.type === 'scene_heading').map((block) => [block.id, block.sceneNumber]));
  const eighths = new Map(store.settledQuery('document', 'pages.sceneEighths', {}).map((entry) => [entry.sceneId, entry.text]));
  const speakers = new Map<string, string[]>();
  for (const speech of store.settledQuery('document', 'speeches.list', {})) {
    if (!speech.sceneId) continue;
    const names = speakers.get(speech.sceneId) ?? [];
    if (!names.includes(speech.name)) names.push(speech.name);
    speakers.set(speech.sceneId, names);
  }
  return store.settledQuery('document', 'document.outline', {}).flatMap((entry) =>
    entry.kind !== 'scene'
      ? []
      : [{
          id: entry.id,
          badge: numbers.get(entry.id) ?? String(entry.index + 1),
          heading: entry.heading,
          eighths: eighths.get(entry.id),
          speakers: speakers.get(entry.id) ?? [],
        }],
  );
}

/** One entry per speaking name, with the number of scenes it speaks in and the first of them. */
export function paletteCharacters(store: WorkspaceStore): PaletteCharacter[] {
  const scenes = new Map<string, string[]>();
  for (const speech of store.settledQuery('document', 'speeches.list', {})) {
    const list = scenes.get(speech.name) ?? [];
    if (speech.sceneId && !list.includes(speech.sceneId)) list.push(speech.sceneId);
    scenes.set(speech.name, list);
  }
  return store.settledQuery('document', 'characters.listNames', {}).map((name) => {
    const list = scenes.get(name) ?? [];
    return { name, scenes: list.length, firstSceneId: list[0] ?? null };
  });
}

/** The page (1-based) holding a block's first line, when pagination knows it. */
export function pageOfBlock(store: WorkspaceStore, blockId: string | null | undefined): number | null {
  if (!blockId) return null;
  const index = store.settledQuery('document', 'pages.paginate', {}).blockPage[blockId];
  return index === undefined ? null : index + 1;
}

// FIXME: the core counts words once the writing goal's word count lands there; until then the status
// bar counts runs of non-white-space characters of every block's text and AV audio here.
export function wordCount(document: ScriptDocument): number {
  let words = 0;
  for (const block of document.blocks) {
    for (const text of [block.text, typeof block.audio === 'string' ? block.audio : '']) {
      const runs = text.match(/\S+/g);
      if (runs) words += runs.length;
    }
  }
  return words;
}
