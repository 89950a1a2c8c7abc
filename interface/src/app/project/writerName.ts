import type { TitlePage } from '../../core/scriptTypes';
import { entryKeys, type LocalEntries } from './localEntries';

/**
 * The writer's name for co-writing presence and as the author of notes: the stored display name,
 * or when that is blank the title page's first author, else "Co-writer".
 */
export function writerName(entries: LocalEntries, titlePage: TitlePage): string {
  const stored = entries.read(entryKeys.name)?.trim() ?? '';
  if (stored !== '') return stored;
  const first = Array.isArray(titlePage.authors) ? titlePage.authors[0] : undefined;
  return typeof first === 'string' && first.trim() !== '' ? first.trim() : 'Co-writer';
}

export function setWriterName(entries: LocalEntries, name: string): void {
  entries.write(entryKeys.name, name);
}
