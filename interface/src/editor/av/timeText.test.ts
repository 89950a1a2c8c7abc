import { describe, expect, test } from 'vitest';
import { runningVerdict, secondsFromField, timeText } from './timeText';

describe('the AV editor\'s times', () => {
  test('times leave out zero minutes; the verdict says over, to spare beyond 5 seconds, or on time', () => {
    expect([timeText(5), timeText(95), timeText(29.6), timeText(0)]).toEqual([':05', '1:35', ':30', ':00']);
    expect([runningVerdict(35, 30), runningVerdict(24, 30), runningVerdict(25, 30), runningVerdict(30, 30)]).toEqual([
      ':05 over',
      ':06 to spare',
      'on time',
      'on time',
    ]);
  });

  test('the seconds field is blank for the estimate and clamped to 0…3,600', () => {
    const cases: [string, number | null][] = [
      ['', null],
      ['  ', null],
      ['7.5', 7.5],
      ['-3', 0],
      ['99999', 3600],
      ['abc', null],
    ];
    for (const [typed, stored] of cases) expect(secondsFromField(typed), typed).toBe(stored);
  });
});
