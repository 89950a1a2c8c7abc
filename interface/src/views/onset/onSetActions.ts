import type { CoreOps, OpName } from '../../core/core';
import type { DailyReport, TakeStatus } from '../../core/productionTypes';
import { attempt } from '../../app/feedback/refusal';
import { raiseNotice } from '../../app/feedback/notices';
import { productionStoreOf } from '../../app/production/productionStore';
import type { Toast } from '../../app/shell/shellCommands';
import type { WorkspaceStore } from '../../app/workspaceStore';
import { offerDownload, type OfferDownload } from '../../platform/download';
import { reportTimes, type Progress, type ReportNote, type ReportTime } from './onSetView';

export interface TakeEntry {
  sceneId: string;
  dayId: string;
  shotId?: string;
  slate: string;
  camera: string;
  status: TakeStatus;
  note: string;
  circled: boolean;
}

export interface OnSetActions {
  /** Answers whether the take was logged. */
  log(entry: TakeEntry): boolean;
  changeTake(takeId: string, fields: Record<string, unknown>): void;
  removeTake(takeId: string): void;
  setShotDone(shotId: string, done: boolean): void;
  setProgress(dayId: string, sceneId: string, progress: Progress): void;
  setReportField(dayId: string, field: ReportTime | ReportNote, value: string): void;
  takeLogCsv(): void;
  reportPdf(dayId: string): void;
}

/** What the on-set place's controls do; each change is one step of the workspace's history. */
export function onSetActions(store: WorkspaceStore, toast: Toast | undefined, download: OfferDownload = offerDownload): OnSetActions {
  const records = productionStoreOf(store);
  const change = <K extends OpName>(op: K, args: CoreOps[K]['args']) => attempt(() => records.run(op, args));

  return {
    log: (entry) => {
      const { shotId, ...rest } = entry;
      return change('takes.log', { ...rest, ...(shotId ? { shotId } : {}) }) !== undefined;
    },
    changeTake: (takeId, fields) => void change('takes.update', { takeId, fields }),
    removeTake: (takeId) => {
      const removed = change('takes.remove', { takeId });
      if (!removed) return;
      toast?.(removed.message, { undo: () => void change('takes.restore', { take: removed.take }) });
    },
    setShotDone: (shotId, done) => void change('production.update', { collection: 'shots', id: shotId, fields: { done } }),
    setProgress: (dayId, sceneId, progress) => void change('onset.setProgress', { dayId, sceneId, progress }),
    setReportField: (dayId, field, value) => {
      const report: DailyReport = { ...store.core.call('onset.dailyReport', { dayId }) };
      const text = value.trim();
      if (text) report[field] = text;
      else delete report[field];
      const stored = change('onset.storeReport', { report });
      if (!stored || !text) return;
      // The reader keeps only clock times it can read; one it dropped is said, not lost silently.
      const time = reportTimes.find((entry) => entry.field === field);
      const kept = stored.production.reports;
      const saved = Array.isArray(kept) ? (kept as DailyReport[]).find((one) => one.dayId === dayId) : undefined;
      if (time && !saved?.[field]) raiseNotice(`${time.label}: write a 24-hour time such as 7:05 or 17:30.`);
    },
    takeLogCsv: () => {
      const made = attempt(() => store.core.callBytes('report.takeLog', {}, new Uint8Array()));
      if (made) download(made.result.fileName, 'text/csv', made.bytes);
    },
    reportPdf: (dayId) => {
      const made = attempt(() => store.core.callBytes('report.productionReport', { dayId }, new Uint8Array()));
      if (made) download(made.result.fileName, 'application/pdf', made.bytes);
    },
  };
}
