import type { Core, ImportAnswer, SuppliedEntry } from '../../../core/core';
import type { PositionedPage } from '../../../core/scriptTypes';
import { listEntries, unpackEntry, type ListedEntry } from './zipPackage';

/** The end of an import: the new document with its notice, or the refusal's two sentences. */
export type ImportOutcome = Exclude<ImportAnswer, { needs: unknown }>;

/** What the procedure asks of the outside: the PDF's positioned pages, or null when they can't be read. */
export interface ImportFetches {
  pdfPages(): Promise<PositionedPage[] | null>;
}

export interface ImportRequest {
  fileName: string;
  bytes: Uint8Array;
  format: string;
}

// A package asks for its entry list once and its entries once; a PDF for its pages once.
const maxSteps = 4;

function joined(parts: Uint8Array[]): Uint8Array {
  const out = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return out;
}

/**
 * Reads any file the app opens into a new document through the core, which chooses the reader and
 * words every refusal: this side only fetches what it asks for (a package's entry list and entries,
 * a PDF's pages).
 */
export async function runImport(core: Core, request: ImportRequest, fetches: ImportFetches): Promise<ImportOutcome> {
  const { fileName, bytes, format } = request;
  let answer = core.callBytes('import.script', { fileName, format }, bytes).result;
  let listed: ListedEntry[] | null = null;
  const supplied: SuppliedEntry[] = [];
  const suppliedBytes: Uint8Array[] = [];
  for (let step = 0; 'needs' in answer; step++) {
    if (step === maxSteps) throw new Error(`the import kept asking for ${answer.needs}`);
    if (answer.needs === 'pdfPages') {
      const pages = await fetches.pdfPages();
      answer = core.call('import.pdfPages', { fileName, format, pages });
      continue;
    }
    if (answer.needs === 'entryList') {
      listed = listEntries(bytes);
    } else if (answer.needs === 'entries') {
      for (const wanted of answer.entries) {
        const entry = listed?.[wanted.index];
        const unpacked = entry ? unpackEntry(bytes, entry, wanted.index) : ({ state: 'unreadable' } as const);
        if (unpacked.state === 'read') {
          supplied.push({ index: wanted.index, length: unpacked.bytes.length });
          suppliedBytes.push(unpacked.bytes);
        } else {
          supplied.push({ index: wanted.index, state: unpacked.state });
        }
      }
    }
    const entries = listed ? listed.map((entry) => entry.name) : null;
    answer = core.callBytes('import.package', { fileName, format, entries, supplied }, joined(suppliedBytes)).result;
  }
  return answer;
}
