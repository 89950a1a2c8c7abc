import { describe, expect, test } from 'vitest';
import { captionTime, grouped, inOrder, monthAndDay, namesOf, nextCueNumber, nextVfxCode } from './postText';

describe('the words of the post-production lists', () => {
  test('caption times round to milliseconds and carry into the seconds', () => {
    expect(captionTime(0)).toBe('00:00:00,000');
    expect(captionTime(0.9996)).toBe('00:00:01,000');
    expect(captionTime(3661.25)).toBe('01:01:01,250');
    expect(captionTime(-2)).toBe('00:00:00,000');
  });

  test('names typed in one field split at commas, trimmed, empty ones dropped, at most 50', () => {
    expect(namesOf(' Ana Ruiz ,, Bo  Lee,  ')).toEqual(['Ana Ruiz', 'Bo  Lee']);
    expect(namesOf('')).toEqual([]);
    expect(namesOf(Array.from({ length: 60 }, (_, i) => `N${i}`).join(','))).toHaveLength(50);
  });

  test.each([
    [nextVfxCode(3), 'VFX_004'],
    [nextVfxCode(1200), 'VFX_1201'],
    [nextCueNumber(2), '1M3'],
    [grouped(12480), '12,480'],
    [grouped(9_999_999), '9,999,999'],
    [monthAndDay('2027-03-05'), 'March 5'],
    [monthAndDay('2027-13-05'), '2027-13-05'],
  ])('%s is %s', (made, expected) => {
    expect(made).toBe(expected);
  });

  test("a list follows the core's order; ids it left out keep their stored place after", () => {
    const items = [{ id: 'a' }, { id: 'b' }, { id: 'c' }];
    expect(inOrder(items, ['c', 'gone', 'a']).map((item) => item.id)).toEqual(['c', 'a', 'b']);
  });
});
