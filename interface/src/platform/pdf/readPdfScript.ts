import { CoreError, type Core } from '../../core/core';
import type { ScriptDocument } from '../../core/scriptTypes';
import { readPdfPages, type OcrProgress } from './readPdfPages';

export type PdfScript =
  | { document: ScriptDocument; kind: 'PDF' | 'PDF commercial' }
  | { error: string };

/** The sentence for a PDF the reader could not open (damaged, locked, hostile). */
export function couldNotOpen(fileName: string): string {
  return `Could not open ${fileName}. If it's a script, try exporting it as PDF, Final Draft or Word.`;
}

/**
 * A PDF file read as a script document, for the open and import flow: its text pages (or its
 * scanned pages by OCR, with progress) laid out and classified by the core. A refusal is a sentence.
 */
export async function readPdfScript(
  core: Core,
  fileName: string,
  bytes: Uint8Array,
  format: string,
  onProgress?: OcrProgress,
): Promise<PdfScript> {
  let pages;
  try {
    pages = await readPdfPages(bytes, onProgress);
  } catch {
    return { error: couldNotOpen(fileName) };
  }
  try {
    return core.call('pdf.readScript', { pages, fileName, format });
  } catch (error) {
    if (!(error instanceof CoreError)) throw error;
    // Pages beyond what a script could hold come back as the generic sentence itself.
    const generic = couldNotOpen(fileName);
    return { error: error.message === generic ? generic : `Could not open ${fileName}: ${error.message}` };
  }
}
