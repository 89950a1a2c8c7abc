import { CoreError, type Core } from '../../core/core';
import type { PositionedPage, ScriptDocument } from '../../core/scriptTypes';
import * as messages from './messages';
import { runImport, type ImportOutcome } from './reading/importProcedure';
import { readingStatus } from './reading/readingStatus';
import { ReadingBroken, ReadingSuperseded, ScriptReader } from './reading/scriptReader';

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
  /** What was read, as the writer is told ("Fountain", "Word"). */
  kind: string;
  /** The elements were worked out from the page layout rather than read from marked-up elements. */
  inferred: boolean;
  /** "Opened {name} ({kind}, {count} scenes)…", for when it replaces the open script. */
  notice: string;
}

/**
 * A file that could not be read as a script: `reason` is the reader's sentence, or null when the
 * file can't be read at all and the general sentence applies. `sentences` are the core's own, whole,
 * for the open and the compare flow.
 */
export class ScriptFileError extends Error {
  override name = 'ScriptFileError';
  readonly reason: string | null;
  readonly sentences: { open: string; read: string } | null;

  constructor(reason: string | null, sentences: { open: string; read: string } | null = null) {
    super(reason ?? 'unreadable');
    this.reason = reason;
    this.sentences = sentences;
  }
}

/** What the file choosers offer; a ".quillane" file is a whole project, the others scripts. */
export const openableExtensions = [
  '.fountain', '.spmd', '.txt', '.text', '.md', '.fdx', '.fdxt', '.pdf', '.docx', '.rtf', '.fadein', '.osf', '.highland',
  '.celtx', '.quillane',
];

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

let lastRequest = 0;

// Outside a browser (the unit tests) there are no workers: the procedure runs on the caller's core.
const reader = typeof Worker === 'undefined' ? null : new ScriptReader();

/** Stops the file being read, if any: a project opened meanwhile is the last request. */
export function stopReading(): void {
  lastRequest++;
  reader?.stop();
  readingStatus.set(null);
}

// The PDF reader runs on the window, which has the canvas text recognition draws on; its progress
// is the status line's. A read stopped meanwhile stops recognising at the next page.
async function pdfPagesOf(bytes: Uint8Array, stillWanted: () => boolean): Promise<PositionedPage[] | null> {
  const onProgress = (index: number, count: number) => {
    if (!stillWanted()) throw new ReadingSuperseded();
    readingStatus.set(index < count ? messages.readingScannedPage(index + 1, count) : messages.readScannedPages);
  };
  try {
    const { readPdfPages } = await import('../../platform/pdf/readPdfPages');
    return await readPdfPages(bytes, onProgress);
  } catch {
    return null;
  }
}

/**
 * Reads a script file of any kind the app reads into a new document for the open document's format,
 * in the reading worker. Opening and comparing both read through here. Rejects with
 * `ReadingSuperseded` when another file was asked for before this one was read.
 */
export async function readScriptFile(core: Core, file: OpenableFile): Promise<ReadScript> {
  if (file.size > maxOpenBytes) throw new ScriptFileError(messages.fileTooLarge);
  const request = ++lastRequest;
  const stillWanted = () => request === lastRequest;
  let bytes: Uint8Array;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch {
    throw new ScriptFileError(null);
  }
  if (!stillWanted()) throw new ReadingSuperseded();
  const format = importFormat(core.call('document.getFormat', {}).format);
  readingStatus.set(core.call('import.readingText', { fileName: file.name }));
  const importing = { fileName: file.name, bytes, format };
  const fetches = { pdfPages: () => pdfPagesOf(bytes, stillWanted) };
  let outcome: ImportOutcome;
  try {
    outcome = await (reader ? reader.read(importing, fetches) : runImport(core, importing, fetches));
  } catch (reason) {
    if (reason instanceof ReadingSuperseded) throw reason;
    if (reason instanceof CoreError) throw new ScriptFileError(reason.message);
    if (!(reason instanceof ReadingBroken)) console.error(`${file.name} could not be read:`, reason);
    throw new ScriptFileError(null);
  } finally {
    if (stillWanted()) readingStatus.set(null);
  }
  if ('failure' in outcome) throw new ScriptFileError(null, outcome.failure);
  const { document, kind, inferred, notice } = outcome.result;
  return { document, kind, inferred, notice };
}

/** How the new-draft dialog and the open notice describe what was read. */
export function describedKind({ kind, inferred }: Pick<ReadScript, 'kind' | 'inferred'>): string {
  return inferred ? `${kind}, read from the page layout` : kind;
}

/** The sentence for a file the open flow or the compare flow could not read. */
export function fileFailure(fileName: string, reason: unknown, flow: 'open' | 'compare'): string {
  if (reason instanceof ScriptFileError && reason.sentences) return flow === 'open' ? reason.sentences.open : reason.sentences.read;
  const given = reason instanceof ScriptFileError ? reason.reason : null;
  if (flow === 'open') return given === null ? messages.couldNotOpenUnreadable(fileName) : messages.couldNotOpen(fileName, given);
  return given === null ? messages.couldNotReadUnreadable(fileName) : messages.couldNotRead(fileName, given);
}

// An imported script takes the open document's format, but a two-column commercial has no place for
// screenplay elements.
function importFormat(format: string): string {
  return format === 'commercial' ? 'feature' : format;
}
