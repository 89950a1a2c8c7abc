import { describe, expect, test } from 'vitest';
import { timeAgo } from './timeAgo';
import { offeredViews, shownView } from './views';

describe('the views a document offers', () => {
  test('by format kind', () => {
    expect(offeredViews('prose')).toEqual(['script', 'outline', 'pages']);
    expect(offeredViews('av')).toEqual([
      'script', 'pages', 'breakdown', 'stripboard', 'shots', 'casting', 'locations', 'storyboards', 'previs', 'gear',
      'callsheets', 'onset', 'people', 'paperwork', 'budget', 'post',
    ]);
    expect(offeredViews('screen').slice(0, 5)).toEqual(['script', 'outline', 'dialogue', 'pages', 'breakdown']);
    expect(offeredViews('screen')).toHaveLength(18);
  });

  test.each([
    ['breakdown', 'prose', 'script'],
    ['dialogue', 'prose', 'script'],
    ['dialogue', 'av', 'script'],
    ['outline', 'av', 'script'],
    ['breakdown', 'screen', 'breakdown'],
    ['pages', 'prose', 'pages'],
    ['somewhere', 'screen', 'script'],
    [null, 'screen', 'script'],
  ] as const)('a request for %s in a %s document shows %s', (requested, kind, shown) => {
    expect(shownView(requested, kind)).toBe(shown);
  });
});

describe('how long ago', () => {
  const minute = 60_000;
  const hour = 60 * minute;
  const day = 24 * hour;
  test.each([
    [0, 'just now'],
    [119_999, 'just now'],
    [2 * minute, '2 minutes ago'],
    [44.6 * minute, '45 minutes ago'],
    [hour, 'an hour ago'],
    [1.4 * hour, 'an hour ago'],
    [1.6 * hour, '2 hours ago'],
    [23 * hour, '23 hours ago'],
    [day, 'yesterday'],
    [1.6 * day, '2 days ago'],
    [-5000, 'just now'],
  ])('%d ms ago reads "%s"', (elapsed, text) => {
    expect(timeAgo(1_000_000_000 - elapsed, 1_000_000_000)).toBe(text);
  });
});
