import type { ScriptDocument } from '../../core/scriptTypes';
import type { ResumeNote } from './ReturnGreeting';

/** Where the writer left off, kept by the writing aids. */
export const resumeKey = 'quillane.resume';

const noteLimit = 2000;

/** The stored entry, or null for anything of another shape. */
export function readResumeEntry(text: string | null): { docId: string; blockId: string; note: string; at: number } | null {
  if (text === null) return null;
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return null;
  const { docId, blockId, note, at } = value as Record<string, unknown>;
  if (typeof docId !== 'string' || typeof blockId !== 'string' || typeof note !== 'string' || note.length > noteLimit) return null;
  if (typeof at !== 'number' || !Number.isFinite(at)) return null;
  return { docId, blockId, note, at };
}

/**
 * What the greeting says of an entry for the open document: the block and its scene only when the
 * block is in it, the note only when the note belongs to it.
 */
export function resumeNoteFor(entry: ReturnType<typeof readResumeEntry>, document: ScriptDocument): ResumeNote | null {
  if (!entry) return null;
  const note: ResumeNote = { at: entry.at, docId: entry.docId, note: entry.note || undefined };
  if (entry.docId !== document.id) return note;
  let heading: string | undefined;
  for (const block of document.blocks) {
    if (block.type === 'scene_heading') heading = block.text.trim() || undefined;
    if (block.id === entry.blockId) return { ...note, blockId: block.id, scene: heading };
  }
  return note;
}
