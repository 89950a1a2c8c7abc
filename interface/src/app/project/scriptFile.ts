import { CoreError, type Core } from '../../core/core';
import type { ScriptDocument } from '../../core/scriptTypes';
import * as messages from './messages';

/** The largest file that is opened, project or script: 50 MiB. */
export const maxOpenBytes = 52_428_800;

/** A file to open, as the file chooser or a drop hands it over. */
export interface OpenableFile {
  readonly name: string;
  readonly size: number;
  arrayBuffer(): Promise<ArrayBuffer>;
}

/** A script read from a file: the new document and what was read. */
export interface ReadScript {
  document: ScriptDocument;
  /** What was read, as the writer is told ("Fountain", "Final Draft"). */
  kind: string;
  /** The elements were worked out from the page layout rather than read from marked-up elements. */
  inferred: boolean;
}

/**
 * A file that could not be read as a script: `reason` is the reader's sentence, or null when the
 * file can't be read at all and the general sentence applies.
 */
export class ScriptFileError extends Error {
  override name = 'ScriptFileError';
  readonly reason: string | null;

  constructor(reason: string | null) {
    super(reason ?? 'unreadable');
    this.reason = reason;
  }
}

/** Whether the file is a whole project, opened by the project reader rather than as a script. */
export function isProjectFile(fileName: string): boolean {
  return fileName.toLowerCase().endsWith('.quillane');
}

/** The file's text, refused above the size limit before anything is read. */
export async function fileText(file: OpenableFile): Promise<string> {
  if (file.size > maxOpenBytes) throw new ScriptFileError(messages.fileTooLarge);
  try {
    return new TextDecoder().decode(await file.arrayBuffer());
  } catch {
    throw new ScriptFileError(null);
  }
}

/**
 * Reads a script file of any kind the app reads into a new document for the open document's format.
 * Opening and comparing both read through here, so a fuller importer replaces only this.
 */
// FIXME: PDF, Word, RTF, plain text and other programs' files come with the importer; until then they
// get the general sentence.
export async function readScriptFile(core: Core, file: OpenableFile): Promise<ReadScript> {
  const lower = file.name.toLowerCase();
  const fountain = lower.endsWith('.fountain') || lower.endsWith('.spmd');
  const fdx = lower.endsWith('.fdx') || lower.endsWith('.fdxt');
  if (file.size > maxOpenBytes) throw new ScriptFileError(messages.fileTooLarge);
  if (!fountain && !fdx) throw new ScriptFileError(null);
  const text = await fileText(file);
  const format = importFormat(core.call('document.getFormat', {}).format);
  try {
    const document = fountain ? core.call('fountain.read', { text, format }) : core.call('fdx.read', { text, format });
    return { document, kind: fountain ? 'Fountain' : 'Final Draft', inferred: false };
  } catch (reason) {
    if (reason instanceof CoreError) throw new ScriptFileError(reason.message);
    throw reason;
  }
}

/** How the new-draft dialog and the open notice describe what was read. */
export function describedKind({ kind, inferred }: Pick<ReadScript, 'kind' | 'inferred'>): string {
  return inferred ? `${kind}, read from the page layout` : kind;
}

/** The sentence for a file the open flow or the compare flow could not read. */
export function fileFailure(fileName: string, reason: unknown, flow: 'open' | 'compare'): string {
  const given = reason instanceof ScriptFileError ? reason.reason : null;
  if (flow === 'open') return given === null ? messages.couldNotOpenUnreadable(fileName) : messages.couldNotOpen(fileName, given);
  return given === null ? messages.couldNotReadUnreadable(fileName) : messages.couldNotRead(fileName, given);
}

// An imported script takes the open document's format, but a two-column commercial has no place for
// screenplay elements.
function importFormat(format: string): string {
  return format === 'commercial' ? 'feature' : format;
}
