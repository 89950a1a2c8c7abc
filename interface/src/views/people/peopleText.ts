/** The words and small rules the cast and crew, casting and locations places share. */

export function plural(count: number, one: string, many: string): string {
  return `${count} ${count === 1 ? one : many}`;
}

export const scenesText = (count: number) => plural(count, 'scene', 'scenes');

export interface Choice {
  value: string;
  label: string;
}

/** A booking, with "Not yet" for none. */
export const bookings: readonly Choice[] = [
  { value: '', label: 'Not yet' },
  { value: 'hold', label: 'On hold' },
  { value: 'booked', label: 'Booked' },
  { value: 'released', label: 'Released' },
];

/** A candidate's statuses in the order they are offered. */
export const candidateStatuses: readonly Choice[] = [
  { value: 'considering', label: 'Considering' },
  { value: 'audition', label: 'Auditioning' },
  { value: 'callback', label: 'Callback' },
  { value: 'offer', label: 'Offer out' },
  { value: 'cast', label: 'Cast' },
  { value: 'passed', label: 'Passed' },
];

export const locationStatuses: readonly Choice[] = [
  { value: 'scouting', label: 'Scouting' },
  { value: 'option', label: 'On hold' },
  { value: 'locked', label: 'Locked' },
  { value: 'passed', label: 'Passed' },
];

export function labelOf(choices: readonly Choice[], value: unknown, fallback = choices[0].label): string {
  return choices.find((choice) => choice.value === value)?.label ?? fallback;
}

const calendarDate = /^(\d{4})-(\d{2})-(\d{2})$/;

const months = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

/**
 * A calendar date as its short month and day ("Jun 21"), the same wherever the computer is. Written
 * out by hand: a locale formatter costs a millisecond to make, and a list may show thousands of dates.
 */
export function shortDate(date: string): string {
  const parts = calendarDate.exec(date);
  const month = parts ? months[Number(parts[2]) - 1] : undefined;
  return parts && month ? `${month} ${Number(parts[3])}` : date;
}

/** The dates with one more, sorted and each once; a text that isn't a calendar date is not added. */
export function withDate(dates: readonly string[], date: string): string[] {
  if (!calendarDate.test(date) || dates.includes(date)) return [...dates];
  return [...dates, date].sort();
}

// A decimal number as people type it: an optional sign, digits with an optional fraction.
const decimal = /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)$/;

/**
 * A latitude and a longitude typed as "29.7604, -95.3698": two decimal numbers separated by a comma,
 * within ±90 and ±180. Null for anything else.
 */
export function readCoordinates(text: string): { lat: number; lon: number } | null {
  const parts = text.split(',').map((part) => part.trim());
  if (parts.length !== 2 || !parts.every((part) => decimal.test(part))) return null;
  const [lat, lon] = parts.map(Number);
  if (Math.abs(lat) > 90 || Math.abs(lon) > 180) return null;
  return { lat, lon };
}

export function coordinatesText(lat: unknown, lon: unknown): string {
  return typeof lat === 'number' && typeof lon === 'number' ? `${lat}, ${lon}` : '';
}

/** Rounded to 4 decimals, about 11 metres: as places found by name are stored. */
export function roundCoordinate(value: number): number {
  return Math.round(value * 10_000) / 10_000;
}

/** A reel or self-tape address that may be shown as a link: https: only. */
export function reelLink(text: unknown): string | null {
  if (typeof text !== 'string') return null;
  try {
    const url = new URL(text.trim());
    return url.protocol === 'https:' && url.hostname !== '' ? url.href : null;
  } catch {
    return null;
  }
}
