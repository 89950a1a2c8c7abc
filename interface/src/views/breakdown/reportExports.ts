import type { Core, CoreOps } from '../../core/core';
import { CoreError } from '../../core/core';
import { raiseNotice } from '../../app/feedback/notices';
import { offerDownload, type OfferDownload } from '../../platform/download';

/** The breakdown's reports: each is a bytes op of the core answering its file's name. */
export type ReportOp =
  | 'report.breakdownSheets'
  | 'report.elementDetail'
  | 'report.elements'
  | 'report.breakdownSummary'
  | 'report.safety'
  | 'report.oneLiner'
  | 'report.dailyTotals'
  | 'report.gear';

const pdfs = new Set<ReportOp>(['report.breakdownSheets', 'report.elementDetail']);

export function isPdfReport(op: ReportOp): boolean {
  return pdfs.has(op);
}

/**
 * Makes a report and offers it as a download under the name the core gives. A PDF that can't be made
 * offers nothing and says nothing (its button simply comes back); a CSV the core refuses says why in
 * the notice bar. Answers whether a file was offered.
 */
export function exportReport<K extends ReportOp>(core: Core, op: K, args: CoreOps[K]['args'], download: OfferDownload = offerDownload): boolean {
  let made: { result: { fileName: string }; bytes: Uint8Array };
  try {
    made = core.callBytes(op, args, new Uint8Array());
  } catch (error) {
    if (!(error instanceof CoreError)) throw error;
    if (!isPdfReport(op)) raiseNotice(error.message);
    return false;
  }
  download(made.result.fileName, isPdfReport(op) ? 'application/pdf' : 'text/csv', made.bytes);
  return true;
}
