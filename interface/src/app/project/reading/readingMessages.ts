import type { PositionedPage } from '../../../core/scriptTypes';
import type { ImportOutcome } from './importProcedure';

/** What the window asks of the reading worker. */
export type ToReader =
  | { type: 'read'; fileName: string; format: string; bytes: Uint8Array }
  | { type: 'pdfPages'; pages: PositionedPage[] | null };

/** What the reading worker answers: a request for the PDF's pages, the outcome, or that it broke. */
export type FromReader =
  | { type: 'needsPdfPages' }
  | { type: 'done'; outcome: ImportOutcome }
  | { type: 'broken'; why: string };
