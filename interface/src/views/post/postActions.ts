import { useMemo } from 'react';
import type { CaptionArgs } from '../../core/postTypes';
import { attempt } from '../../app/feedback/refusal';
import { productionStoreOf } from '../../app/production/productionStore';
import { useWorkspace, type WorkspaceStore } from '../../app/workspaceStore';
import { offerDownload, type OfferDownload } from '../../platform/download';
import type { CreditSection, PostCollection } from './postRecords';

export type TextReport = 'report.markers' | 'report.locators' | 'report.cueSheet' | 'report.adr' | 'report.credits' | 'report.festivals';
export type PdfReport = 'report.cueSheetPdf' | 'report.creditsPdf';

let moves = 0;

/** What the place's controls do; each change is one step of the workspace's history. A refusal shows as a notice. */
export interface PostActions {
  /** Adds a record with a new id; answers the id, or null when the core refused it. */
  add(collection: Exclude<PostCollection, 'adr'>, fields: Record<string, unknown>): string | null;
  /** Changes some fields; null or empty text clears an optional one. */
  change(collection: PostCollection, id: string, fields: Record<string, unknown>): void;
  remove(collection: PostCollection, id: string): void;
  addAdrCue(fields: Record<string, unknown>): void;
  draftCredits(): void;
  addUsualDeliverables(): void;
  /** Swaps a credit section with its neighbour, as one step. */
  swapSections(first: CreditSection, second: CreditSection): void;
  downloadText(op: TextReport): void;
  downloadCaptions(args: CaptionArgs): void;
  downloadPdf(op: PdfReport): void;
}

export function postActions(store: WorkspaceStore, download: OfferDownload = offerDownload): PostActions {
  const records = productionStoreOf(store);
  const update = (collection: PostCollection, args: { record?: Record<string, unknown>; id?: string; fields?: Record<string, unknown>; groupKey?: string }) =>
    attempt(() => records.run('production.update', { collection, ...args }));
  return {
    add: (collection, fields) => attempt(() => records.run('post.add', { collection, fields }).id) ?? null,
    change: (collection, id, fields) => void update(collection, { id, fields }),
    remove: (collection, id) => void update(collection, { id }),
    addAdrCue: (fields) => void attempt(() => records.run('post.addAdrCue', { fields })),
    draftCredits: () => void attempt(() => records.run('post.draftCredits', {})),
    addUsualDeliverables: () => void attempt(() => records.run('post.addUsualDeliverables', {})),
    swapSections(first, second) {
      // Each keeps its place in the list and takes the other's heading and lines; one key makes them one step.
      const groupKey = `credits-move-${++moves}`;
      if (!update('credits', { id: first.id, fields: { heading: second.heading, entries: second.entries }, groupKey })) return;
      // Half a swap would leave one section twice: take the first half back.
      if (!update('credits', { id: second.id, fields: { heading: first.heading, entries: first.entries }, groupKey }))
        records.run('workspace.undo', { delta: false });
    },
    downloadText: (op) =>
      void attempt(() => {
        const file = store.core.call(op, {});
        download(file.name, op === 'report.markers' || op === 'report.locators' || op === 'report.credits' ? 'text/plain' : 'text/csv', file.text);
      }),
    downloadCaptions: (args) =>
      void attempt(() => {
        const file = store.core.call('report.captions', args);
        download(file.name, 'application/x-subrip', file.text);
      }),
    downloadPdf: (op) =>
      void attempt(() => {
        const { result, bytes } = store.core.callBytes(op, {}, new Uint8Array());
        download(result.fileName, 'application/pdf', bytes);
      }),
  };
}

export function usePostActions(): PostActions {
  const store = useWorkspace();
  return useMemo(() => postActions(store), [store]);
}
