import { describe, expect, test } from 'vitest';
import type { SceneEntry, Schedule, ScheduledDay } from '../../core/productionTypes';
import { boardRows, dayBarHeight, dayCountText, dayTileTitle, dropIndex, stripColour } from './board';

const scene = (id: string, fields: Partial<SceneEntry> = {}): SceneEntry => ({
  id, heading: `INT. ROOM ${id}`, setting: 'INT', page: 1, eighths: 8, speaking: [], omitted: false, ...fields,
});
const day = (id: string, label: string, sceneIds: string[], fields: Partial<ScheduledDay> = {}): ScheduledDay => ({
  id, label, sceneIds, eighths: 8 * sceneIds.length, pages: String(sceneIds.length), ...fields,
});

describe('the board as drawn', () => {
  test('strip colours: exteriors apart, night by NIGHT, DUSK or EVENING', () => {
    const cases: [SceneEntry['setting'], string | undefined, string][] = [
      ['INT', 'DAY', 'strip-int-day'],
      ['EXT', 'DAY', 'strip-ext-day'],
      ['EXT', 'DUSK', 'strip-ext-night'],
      ['INT/EXT', 'NIGHT', 'strip-int-night'],
      ['UNKNOWN', 'EVENING', 'strip-int-night'],
      ['INT', 'SUNSET', 'strip-int-day'],
      ['EXT', undefined, 'strip-ext-day'],
    ];
    for (const [setting, time, colour] of cases) expect(stripColour({ setting, time }), `${setting} ${time}`).toBe(colour);
    expect(stripColour(undefined)).toBe('strip-int-day');
  });

  test('rows carry their scene, number and day; the tail after the last break is not scheduled', () => {
    const scenes = [scene('a', { number: '1' }), scene('b'), scene('c', { number: '3A' }), scene('d')];
    const schedule: Schedule = {
      id: 'sched_x',
      name: 'Shooting schedule',
      days: [{ id: 'day_1', label: 'Day 1' }, { id: 'day_2', label: 'Day 2' }],
      strips: [
        { kind: 'scene', sceneId: 'c' },
        { kind: 'banner', text: 'Company move' },
        { kind: 'day_break', dayId: 'day_1' },
        { kind: 'scene', sceneId: 'a' },
        { kind: 'day_break', dayId: 'gone' },
        { kind: 'scene', sceneId: 'gone-scene' },
        { kind: 'day_break', dayId: 'day_2' },
        { kind: 'scene', sceneId: 'b' },
        { kind: 'scene', sceneId: 'd' },
      ],
    };
    const days = [day('day_1', 'Day 1', ['c']), day('day_2', 'Day 2', ['gone-scene'])];
    const rows = boardRows(schedule, scenes, days, 2);
    expect(rows.map((row) => [row.index, row.key, row.number ?? '', row.day?.label ?? '', row.startsUnscheduled])).toEqual([
      [0, 'scene:c', '3A', 'Day 1', false],
      [1, 'banner:0', '', '', false],
      [2, 'break:day_1', '', 'Day 1', false],
      // A break of a missing day starts anew: scene a belongs to no day.
      [3, 'scene:a', '1', '', false],
      [4, 'break:gone', '', '', false],
      [5, 'scene:gone-scene', '', 'Day 2', false],
      [6, 'break:day_2', '', 'Day 2', false],
      [7, 'scene:b', '2', '', true],
      [8, 'scene:d', '4', '', false],
    ]);
    expect(rows[5].scene).toBeUndefined();
    expect(boardRows(schedule, scenes, days, 0).some((row) => row.startsUnscheduled)).toBe(false);
  });

  test('a strip dropped on another lands in front of it', () => {
    expect(dropIndex(0, 3)).toBe(2);
    expect(dropIndex(5, 2)).toBe(2);
    expect(dropIndex(4, 4)).toBe(4);
  });

  test('days at a glance: bar heights, tile titles and the count', () => {
    expect(dayBarHeight(24, 30)).toBe(50);
    expect(dayBarHeight(60, 60)).toBe(100);
    expect(dayBarHeight(0, 60)).toBe(8);
    expect(dayTileTitle({ label: 'Day 1', shortDate: 'Mon, Jan 5', pages: '4 3/8' })).toBe('Day 1, Mon, Jan 5: 4 3/8 pages');
    expect(dayTileTitle({ label: 'Day 2', pages: '5/8' })).toBe('Day 2: 5/8 pages');
    expect(dayCountText(1, 0)).toBe('1 day');
    expect(dayCountText(3, 2)).toBe('3 days · 2 not scheduled');
  });
});
