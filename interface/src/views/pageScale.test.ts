import { describe, expect, test } from 'vitest';
import { pageScale } from './pageScale';

describe('the scale a page is drawn at', () => {
  test.each([
    // room, page, zoom, scale
    [1200, 816, 1, 1],
    [864, 816, 1, 1],
    [456, 816, 1, 0.5],
    [456, 816, 1.5, 0.75],
    [1200, 816, 0.6, 0.6],
    [0, 816, 1, 1],
  ])('%i px of room, a page of %i px, zoom %d', (room, page, zoom, scale) => {
    expect(pageScale(room, page, zoom)).toBeCloseTo(scale, 6);
  });
});
