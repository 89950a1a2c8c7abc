import type { PaperworkItem } from '../../core/productionTypes';

type Kind = PaperworkItem['kind'];
type Status = PaperworkItem['status'];

export const paperworkKinds: readonly { id: Kind; label: string }[] = [
  { id: 'talent_release', label: 'Talent release' },
  { id: 'minor_release', label: 'Minor release' },
  { id: 'location_release', label: 'Location release' },
  { id: 'permit', label: 'Filming permit' },
  { id: 'insurance', label: 'Certificate of insurance' },
  { id: 'music_license', label: 'Music license' },
  { id: 'other', label: 'Other' },
];

export const paperworkStatuses: readonly { id: Status; label: string }[] = [
  { id: 'needed', label: 'Needed' },
  { id: 'sent', label: 'Sent' },
  { id: 'signed', label: 'Signed' },
  { id: 'approved', label: 'Approved' },
  { id: 'expired', label: 'Expired' },
];

/** A signed copy keeps this many photos, the latest. */
export const maxSignedCopies = 6;

export function kindLabel(kind: string): string {
  return paperworkKinds.find((one) => one.id === kind)?.label ?? kind;
}

/** "{signed} of {total} signed": items signed or approved count. */
export function signedText(items: readonly PaperworkItem[]): string {
  const signed = items.filter((item) => item.status === 'signed' || item.status === 'approved').length;
  return `${signed} of ${items.length} signed`;
}

/** The filter chips after "All": one per kind present, in the kinds' order. */
export function kindsPresent(items: readonly PaperworkItem[]): { id: Kind; label: string }[] {
  const present = new Set(items.map((item) => item.kind));
  return paperworkKinds.filter((kind) => present.has(kind.id));
}

/** The photos after adding some: the last six are kept. */
export function keptPhotos<T>(photos: readonly T[], added: readonly T[]): T[] {
  return [...photos, ...added].slice(-maxSignedCopies);
}

export const paperworkMessages = {
  hint: 'A release for every actor and location, minor releases, permits and insurance certificates, with a photo of each signed copy. Not legal advice: check what your city and union need.',
  empty: 'Nothing yet. Start with what the cast and locations need.',
  propose: (count: number) => `Add ${count} the cast and locations need`,
  readOnly: 'Only those who may change the budget can change releases and permits',
};
