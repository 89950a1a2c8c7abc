import type { Core } from '../../core/core';
import type { DraftChange, NewDraftPreview } from '../../core/compareTypes';
import type { ScriptDocument } from '../../core/scriptTypes';
import * as messages from './messages';

/** A script file being opened that looks like a new draft of the open one, waiting for the writer's choice. */
export interface NewDraftOffer {
  fileName: string;
  /** What was read, as the writer is told ("Final Draft", "PDF, read from the page layout"). */
  kind: string;
  document: ScriptDocument;
  preview: NewDraftPreview;
}

/**
 * Whether opening `document` should offer to bring it in as a new draft: only when the project has
 * production work to keep and both drafts have scenes to match. Refused with the core's sentence
 * when the merge can't be made (no lettered number left), so that nothing opens half-attached.
 */
export function newDraftPreview(core: Core, document: ScriptDocument): NewDraftPreview | null {
  const preview = core.call('compare.mergeNewDraft', { document });
  return preview && preview.productionWork ? preview : null;
}

/** The dialog's explanation under the counts, with the sentences that apply to this draft. */
export function newDraftExplanation(counts: NewDraftPreview['counts']): string {
  let text = messages.keepsPlanning;
  if (counts.added > 0) text += messages.newScenesGetLetters;
  if (counts.cut > 0) text += messages.cutScenesStay(counts.cutTags);
  if (counts.lostTags > 0) text += messages.tagsLost(counts.lostTags);
  return text;
}

/** The changes the dialog lists: the unchanged scenes only when asked for. */
export function listedChanges(changes: DraftChange[], showSame: boolean): DraftChange[] {
  return showSame ? changes : changes.filter((change) => change.kind !== 'same');
}

/** The offer the open flow is waiting on, if any: the new-draft dialog draws it. */
export class NewDraftOffers {
  #current: NewDraftOffer | null = null;
  #listeners = new Set<() => void>();

  get current(): NewDraftOffer | null {
    return this.#current;
  }

  show(offer: NewDraftOffer): void {
    this.#set(offer);
  }

  dismiss(): void {
    this.#set(null);
  }

  subscribe(listener: () => void): () => void {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }

  #set(offer: NewDraftOffer | null): void {
    if (this.#current === offer) return;
    this.#current = offer;
    for (const listener of [...this.#listeners]) listener();
  }
}
