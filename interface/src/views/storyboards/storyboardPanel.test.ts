import { expect, test } from 'vitest';
import { secondsOf } from './StoryboardPanel';

test('the seconds field reads a time of 0 or more, clears when empty, and refuses the rest', () => {
  expect(['', ' ', '1.5', '0', '-1', '1e9', 'NaN'].map(secondsOf)).toEqual([null, null, 1.5, 0, undefined, undefined, undefined]);
});
