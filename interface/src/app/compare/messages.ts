import type { CompareMark } from '../../core/compareTypes';

// The sentences of the draft comparison and the new-draft dialog, in one place.

/** A count as the writer's locale writes numbers. */
export function count(value: number): string {
  return new Intl.NumberFormat().format(value);
}

/** The label of a scene's fate, in the compare view and the new-draft list. */
export const kindLabel: Record<CompareMark, string> = {
  same: 'Same',
  changed: 'Rewritten',
  added: 'New',
  cut: 'Cut',
};

// The compare view.
export const compareTitle = 'Compare drafts';
export const fromTo = (earlier: string, later: string) => `From ${earlier} to ${later}`;
export const thisDraft = 'this draft';
export const draftYouHaveNow = 'the draft you have now';
export const versionFrom = (when: string) => `the version from ${when}`;
export const rewrittenCount = (n: number) => `${count(n)} rewritten`;
export const newCount = (n: number) => `${count(n)} new`;
export const cutCount = (n: number) => `${count(n)} cut`;
export const sameCount = (n: number) => `${count(n)} the same`;
export const wordsInOut = (added: number, cut: number) => `${count(added)} words in, ${count(cut)} out`;
export const onlyChanges = ' Only changes';
export const wordsTheSame = 'The words are the same in both drafts.';
export const was = (heading: string) => `Was ${heading}`;
export const linesTheSame = (n: number) => (n === 1 ? '1 line the same' : `${count(n)} lines the same`);
// Read before a line or a word by screen readers, which can't see the marks.
export const addedLine = 'Added: ';
export const cutLine = 'Cut: ';
export const addedWords = '(added) ';
export const cutWords = '(cut) ';

// The new-draft dialog.
export const newDraftTitle = 'A new draft';
export const looksLikeNewDraft = (fileName: string, kind: string) =>
  `${fileName} (${kind}) looks like a new draft of this script. Matched scene by scene:`;
export const keepsPlanning =
  'Bringing it in this way keeps the breakdown, shots, storyboards and schedule with their scenes and keeps scene numbers.';
export const newScenesGetLetters = ' New scenes get letters (5A) if the script is numbered.';
export const showUnchanged = (n: number) => `Show the ${count(n)} unchanged scenes too`;
export const hideUnchanged = 'Hide unchanged scenes';
export const tagged = (n: number) => `${count(n)} tagged`;
export const check = ' · check ';
export const bringItIn = 'Bring it in and keep the breakdown';
export const openOnItsOwn = 'Open it on its own';
export const seeEveryChange = 'See every change';
export const notNow = 'Not now';
export const broughtIn = (fileName: string) =>
  `Brought in ${fileName} as a new draft. The breakdown, shots and schedule stayed with their scenes.`;
export const openedOnItsOwn = (fileName: string) => `Opened ${fileName}. Undo puts back what you had.`;

/** " Cut scenes (with 3 tagged items) stay listed as omitted when the script is numbered." */
export function cutScenesStay(tags: number): string {
  const carried = tags === 0 ? '' : `(with ${count(tags)} tagged ${tags === 1 ? 'item' : 'items'}) `;
  return ` Cut scenes ${carried}stay listed as omitted when the script is numbered.`;
}

/** " 2 tagged words aren't in the new text any more; they stay on the sheet for you to check." */
export function tagsLost(tags: number): string {
  const one = tags === 1;
  return ` ${count(tags)} tagged ${one ? "word isn't" : "words aren't"} in the new text any more; ${one ? 'it stays' : 'they stay'} on the sheet for you to check.`;
}

/** The lost tags of a scene to check: the first three names, and "…" when there are more. */
export function lostTagsToCheck(names: string[]): string {
  return `${check}${names.slice(0, 3).join(', ')}${names.length > 3 ? '…' : ''}`;
}
