/** The words and small rules of the "Edit, sound and delivery" place. */
import type { Choice } from '../people/peopleText';

export type { Choice };

export const vfxStatuses: readonly Choice[] = [
  { value: 'not_started', label: 'Not started' },
  { value: 'in_progress', label: 'In progress' },
  { value: 'for_review', label: 'For review' },
  { value: 'approved', label: 'Approved' },
  { value: 'final', label: 'Final' },
];

export const musicUses: readonly Choice[] = [
  { value: 'BI', label: 'Background instrumental' },
  { value: 'BV', label: 'Background vocal' },
  { value: 'VI', label: 'Visual instrumental' },
  { value: 'VV', label: 'Visual vocal' },
  { value: 'MT', label: 'Main title' },
  { value: 'ET', label: 'End title' },
];

/** A cue's clearance; none stored reads "Not started". */
export const clearances: readonly Choice[] = [
  { value: '', label: 'Not started' },
  { value: 'pending', label: 'Pending' },
  { value: 'cleared', label: 'Cleared' },
  { value: 'not_needed', label: 'Not needed' },
];

export const adrReasons: readonly Choice[] = [
  { value: 'noise', label: 'Noise on set' },
  { value: 'performance', label: 'Performance' },
  { value: 'added', label: 'Added line' },
  { value: 'changed', label: 'Line changed' },
  { value: 'clarity', label: 'Clarity' },
  { value: 'walla', label: 'Walla / group' },
];

export const adrStatuses: readonly Choice[] = [
  { value: 'to_record', label: 'To record' },
  { value: 'recorded', label: 'Recorded' },
  { value: 'approved', label: 'Approved' },
];

export const deliverableStatuses: readonly Choice[] = [
  { value: 'to_do', label: 'To do' },
  { value: 'in_progress', label: 'In progress' },
  { value: 'delivered', label: 'Delivered' },
  { value: 'accepted', label: 'Accepted' },
];

export const festivalStatuses: readonly Choice[] = [
  { value: 'planned', label: 'Planned' },
  { value: 'submitted', label: 'Submitted' },
  { value: 'accepted', label: 'Accepted' },
  { value: 'declined', label: 'Not selected' },
  { value: 'withdrawn', label: 'Withdrawn' },
  { value: 'screened', label: 'Screened' },
];

export const lineLengths = [
  { value: 32, label: '32 characters (social, phones)' },
  { value: 37, label: '37 characters' },
  { value: 42, label: '42 characters (broadcast)' },
] as const;

/** The next shot's code: "VFX_" and the list's length plus one in three digits (VFX_004). */
export function nextVfxCode(count: number): string {
  return `VFX_${String(count + 1).padStart(3, '0')}`;
}

/** The next music cue's number: "1M" and the list's length plus one (1M3). */
export function nextCueNumber(count: number): string {
  return `1M${count + 1}`;
}

/** Names as typed in one field: split at commas, trimmed, empty ones dropped, the first 50 kept. */
export function namesOf(text: string): string[] {
  return text
    .split(',')
    .map((name) => name.trim())
    .filter((name) => name !== '')
    .slice(0, 50);
}

/** Frames typed with anything but digits dropped. */
export function digitsOnly(text: string): string {
  return text.replace(/\D+/g, '');
}

export const maxFrames = 9_999_999;

/** A count with thousands separators, the same wherever the computer is (12,480). */
export function grouped(count: number): string {
  return String(Math.trunc(count)).replace(/\B(?=(\d{3})+(?!\d))/g, ',');
}

/** Seconds as a SubRip time, "00:01:02,400": milliseconds rounded, carrying into the seconds. */
export function captionTime(seconds: number): string {
  const millis = Math.max(0, Math.round(seconds * 1000));
  const pad = (value: number, width = 2) => String(value).padStart(width, '0');
  const hours = Math.floor(millis / 3_600_000);
  const minutes = Math.floor(millis / 60_000) % 60;
  const whole = Math.floor(millis / 1000) % 60;
  return `${pad(hours)}:${pad(minutes)}:${pad(whole)},${pad(millis % 1000, 3)}`;
}

const monthNames = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'];

/** A calendar date as its month name and day ("March 5"); anything else as it stands. */
export function monthAndDay(date: string): string {
  const parts = /^(\d{4})-(\d{2})-(\d{2})$/.exec(date);
  const month = parts ? monthNames[Number(parts[2]) - 1] : undefined;
  return parts && month ? `${month} ${Number(parts[3])}` : date;
}

/** The list's ids in the core's order first, then any the order left out, as stored. */
export function inOrder<T extends { id: string }>(items: readonly T[], order: readonly string[]): T[] {
  const byId = new Map(items.map((item) => [item.id, item]));
  const out: T[] = [];
  for (const id of order) {
    const item = byId.get(id);
    if (item) {
      out.push(item);
      byId.delete(id);
    }
  }
  return [...out, ...items.filter((item) => byId.has(item.id))];
}
