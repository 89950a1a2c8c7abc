import { describe, expect, test } from 'vitest';
import { readCoordinates, reelLink, shortDate, withDate } from './peopleText';

describe('the coordinate field', () => {
  test.each([
    ['29.7604, -95.3698', { lat: 29.7604, lon: -95.3698 }],
    ['29.7604,-95.3698', { lat: 29.7604, lon: -95.3698 }],
    ['  -90 , 180 ', { lat: -90, lon: 180 }],
    ['.5, +3.', { lat: 0.5, lon: 3 }],
    ['90.0001, 0', null],
    ['0, -180.5', null],
    ['29.7604', null],
    ['29.7604, -95.3698, 4', null],
    ['29.7604 -95.3698', null],
    ['1e1, 2', null],
    ['0x1A, 2', null],
    ['Infinity, 2', null],
    ['29°45′N, 95°22′W', null],
    [', ', null],
  ])('%j reads as %j', (text, expected) => {
    expect(readCoordinates(text)).toEqual(expected);
  });
});

describe("the days someone can't work", () => {
  test('stay sorted and each once', () => {
    expect(withDate(['2026-06-21'], '2026-06-02')).toEqual(['2026-06-02', '2026-06-21']);
    expect(withDate(['2026-06-02', '2026-06-21'], '2026-06-21')).toEqual(['2026-06-02', '2026-06-21']);
    expect(withDate(['2026-06-02'], '')).toEqual(['2026-06-02']);
    expect(withDate([], '0002-13-40x')).toEqual([]);
  });

  test('show as the short month and day, whatever the time zone', () => {
    expect(shortDate('2026-06-21')).toBe('Jun 21');
    expect(shortDate('2027-01-01')).toBe('Jan 1');
    expect(shortDate('2026-12-09')).toBe('Dec 9');
    expect(shortDate('2026-13-09')).toBe('2026-13-09');
  });
});

describe('a reel', () => {
  test.each([
    ['https://vimeo.com/123', 'https://vimeo.com/123'],
    ['  https://example.com/tape?id=4  ', 'https://example.com/tape?id=4'],
    ['http://vimeo.com/123', null],
    ['javascript:alert(1)', null],
    ['data:text/html,<b>hi</b>', null],
    ['file:///etc/passwd', null],
    ['vimeo.com/123', null],
    ['', null],
    [undefined, null],
  ])('%j is a link to %j', (text, expected) => {
    expect(reelLink(text)).toBe(expected);
  });
});
