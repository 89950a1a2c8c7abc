import type { CoreOps } from '../../core/core';
import type { Cents } from '../../core/productionTypes';
import { productionStoreOf } from '../../app/production/productionStore';
import type { WorkspaceStore } from '../../app/workspaceStore';
import { offerDownload } from '../../platform/download';
import { attempt } from '../../app/feedback/refusal';

type Collection = CoreOps['budget.update']['args']['collection'];

/** What the budget's controls do; each change is one step of the workspace's history. */
export interface BudgetActions {
  takeDraft(): void;
  /** Answers the new line's id. */
  addLine(account: string): string | null;
  change(collection: Collection, id: string, fields: Record<string, unknown>): void;
  remove(collection: Collection, id: string): void;
  setContingency(percent: number): void;
  addDeal(contactId: string): void;
  addDealLines(): void;
  addExpense(date: string): void;
  signOff(name: string): void;
  exportBudgetCsv(): void;
  exportCostReportCsv(date: string): void;
  exportDealMemo(contactId: string): void;
}

/** A stored amount crosses the door as a number; the reader's bounds keep it a safe integer. */
export function storedCents(cents: Cents): number {
  return typeof cents === 'number' ? cents : Number(cents);
}

/** The budget's controls over the core; a refusal is shown as the core says it. */
export function budgetActions(store: WorkspaceStore): BudgetActions {
  const records = productionStoreOf(store);
  return {
    takeDraft: () => void attempt(() => records.run('budget.takeDraft', {})),
    addLine: (account) => attempt(() => records.run('budget.addLine', { account }).id) ?? null,
    change: (collection, id, fields) => void attempt(() => records.run('budget.update', { collection, id, fields })),
    remove: (collection, id) => void attempt(() => records.run('budget.update', { collection, id })),
    setContingency: (percent) => void attempt(() => records.run('budget.setContingency', { percent })),
    addDeal: (contactId) => void attempt(() => records.run('budget.addDeal', { contactId })),
    addDealLines: () => void attempt(() => records.run('budget.addDealLines', {})),
    addExpense: (date) => void attempt(() => records.run('budget.addExpense', { date })),
    signOff: (name) => void attempt(() => records.run('approval.signOff', { subject: 'budget', name })),
    exportBudgetCsv: () =>
      void attempt(() => {
        const file = store.core.call('csv.budget', {});
        offerDownload(file.name, 'text/csv', file.text);
      }),
    exportCostReportCsv: (date) =>
      void attempt(() => {
        const file = store.core.call('csv.costReport', { date });
        offerDownload(file.name, 'text/csv', file.text);
      }),
    exportDealMemo: (contactId) =>
      void attempt(() => {
        const { result, bytes } = store.core.callBytes('pdf.dealMemo', { contactId }, new Uint8Array());
        offerDownload(result.fileName, 'application/pdf', bytes);
      }),
  };
}
