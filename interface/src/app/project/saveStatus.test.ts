import { describe, expect, test } from 'vitest';
import { timeAgo } from '../shell/timeAgo';
import { saveStatusText, saveStatusTooltip } from './saveStatus';

const minute = 60_000;
const hour = 60 * minute;
const day = 24 * hour;

describe('the save status', () => {
  test('time ago counts rounded minutes, hours and days', () => {
    const rows: Array<[number, string]> = [
      [0, 'just now'],
      [2 * minute - 1, 'just now'],
      [2 * minute, '2 minutes ago'],
      [14.5 * minute, '15 minutes ago'],
      [hour - 1, '60 minutes ago'],
      [hour, 'an hour ago'],
      [1.49 * hour, 'an hour ago'],
      [1.5 * hour, '2 hours ago'],
      [day - 1, '24 hours ago'],
      [day, 'yesterday'],
      [1.6 * day, '2 days ago'],
      [10 * day, '10 days ago'],
    ];
    for (const [elapsed, text] of rows) expect(timeAgo(0, elapsed), `${elapsed} ms`).toBe(text);
  });

  test('the three states and the two tooltips read as the status bar shows them', () => {
    expect(saveStatusText({ state: 'saving' }, 0)).toBe('Saving…');
    expect(saveStatusText({ state: 'error' }, 0)).toBe('Not saved yet. Your work is still here.');
    expect(saveStatusText({ state: 'saved', at: 1_000, place: 'mac' }, 1_000 + 5 * minute)).toBe('Saved 5 minutes ago');
    const saved = { state: 'saved', at: 1_000, place: 'mac' } as const;
    expect(saveStatusTooltip(saved, true)).toBe('Saved to your Mac, with earlier versions kept');
    expect(saveStatusTooltip(saved, false)).toBe('Saved in this browser');
    expect(saveStatusText({ state: 'held' }, 1_000)).toBe('Not being saved to disk');
    expect(saveStatusTooltip({ state: 'held' }, true)).toBe(
      'The keychain is locked, so your work is kept in this window only until it is unlocked',
    );
    expect(saveStatusTooltip({ ...saved, place: 'unencrypted' }, true)).toBe(
      'Saved on this computer, not encrypted: there is no keychain',
    );
  });
});
