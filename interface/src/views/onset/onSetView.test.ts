import { readFileSync } from 'node:fs';
import { beforeEach, describe, expect, test, vi } from 'vitest';
import type { DailyReport, DayProgress, SceneEntry, ScheduledDay, Shot, Take } from '../../core/productionTypes';
import { loadCore } from '../../core/loadCore';
import { productionStoreOf } from '../../app/production/productionStore';
import { WorkspaceStore } from '../../app/workspaceStore';
import { noticeEvent } from '../../app/feedback/notices';
import { onSetActions } from './onSetActions';
import { loggerScenes, loggerStart, reportScenes, reportTotals, shownDay, slateGroups, takesOf } from './onSetView';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

const scene = (id: string, number: string, location?: string, omitted = false): SceneEntry => ({
  id,
  number,
  heading: `INT. ${location ?? 'SOMEWHERE'} - DAY`,
  setting: 'INT',
  location,
  page: 1,
  eighths: 8,
  speaking: [],
  omitted,
});
const day = (id: string, sceneIds: string[], date?: string): ScheduledDay => ({ id, label: `Day ${id}`, date, sceneIds, eighths: 8, pages: '1' });
const take = (id: string, slate: string, number: number, shotId?: string): Take => ({ id, sceneId: 's1', slate, take: number, dayId: 'd1', shotId });

describe('what the on-set place draws', () => {
  const scenes = [scene('s1', '1', 'KITCHEN'), scene('s2', '2'), scene('s3', '3', 'ROOF'), scene('s4', '4', 'GONE', true)];

  test('the day shown: the one picked, else the one dated today, else the first', () => {
    const days = [day('d1', []), day('d2', [], '2026-12-18')];
    expect(shownDay(days, 'd1', '2026-12-18')?.id).toBe('d1');
    expect(shownDay(days, 'gone', '2026-12-18')?.id).toBe('d2');
    expect(shownDay(days, null, '2027-01-01')?.id).toBe('d1');
  });

  test("the logger offers the day's scenes first, the rest marked, and starts where the day's last take left off", () => {
    const options = loggerScenes(scenes, day('d1', ['s3']));
    expect(options.map((option) => option.label)).toEqual(['3. ROOF', '1. KITCHEN (not today)', '2. INT. SOMEWHERE - DAY (not today)']);
    expect(loggerStart([], options)).toEqual({ sceneId: 's3', camera: 'A' });
    expect(loggerStart([{ ...take('t1', '1A', 1), camera: 'B' }], options)).toEqual({ sceneId: 's1', camera: 'B' });
  });

  test('takes group by slate, the slate started last first and the highest take first in each, one put back included', () => {
    const shots: Shot[] = [{ id: 'sh1', sceneId: 's1', number: '1A', size: 'CU', description: 'Her hands' }];
    const groups = slateGroups([take('a', '1A', 1, 'sh1'), take('b', '1B', 1), take('d', '1A', 3), take('c', '1A', 2, 'sh1')], shots);
    expect(groups.map((group) => [group.slate, group.shotText, group.takes.map((one) => one.take)])).toEqual([
      ['1B', '', [1]],
      ['1A', ' · CU Her hands', [3, 2, 1]],
    ]);
  });

  test('report scenes: scheduled first, then picked up ones; a scene gone from the script is said so', () => {
    const report: DailyReport = { id: 'dr_d1', dayId: 'd1', completed: ['s1', 's2', 'lost'], partial: ['s3'] };
    const rows = reportScenes(day('d1', ['s1', 's3']), report, scenes);
    expect(rows.map((row) => [row.label, row.progress])).toEqual([
      ['1. KITCHEN', 'done'],
      ['3. ROOF', 'partial'],
      ['2. INT. SOMEWHERE - DAY · picked up', 'done'],
      ['A scene no longer in the script · picked up', 'done'],
    ]);
  });

  test('totals read against the board, with the pages as the core writes them', () => {
    const pages = { shot: '1 3/8', scheduled: '2', done: '3', total: '10', ahead: '0' };
    const progress = { setups: 2, takes: 5, circled: 1, hours: 7.5, aheadEighths: 0, pages } as DayProgress;
    expect(reportTotals(progress)).toEqual({
      pagesToday: '1 3/8 of 2',
      setupsTakes: '2 · 5',
      circled: '1 circled',
      hours: '7.5',
      toDate: '3 of 10 pages',
      againstBoard: 'On schedule',
    });
    expect(reportTotals({ ...progress, hours: null, aheadEighths: -5, pages: { ...pages, ahead: '5/8' } })).toMatchObject({ hours: '-', againstBoard: '5/8 to catch up' });
    expect(reportTotals({ ...progress, aheadEighths: 9, pages: { ...pages, ahead: '1 1/8' } }).againstBoard).toBe('1 1/8 ahead');
  });
});

describe('on-set actions on the real core', () => {
  let notices: string[] = [];
  beforeEach(() => {
    notices = [];
    const target = new EventTarget();
    target.addEventListener(noticeEvent, (event) => notices.push((event as CustomEvent<string>).detail));
    vi.stubGlobal('window', target);
  });

  async function shootDay() {
    const store = new WorkspaceStore(await loadCore({ wasmBinary }));
    const fountain = 'Title: Roof\n\nINT. KITCHEN - DAY #12#\n\nMAYA\nNow.\n';
    store.run('document.open', { text: JSON.stringify(store.core.call('fountain.read', { text: fountain })) });
    const records = productionStoreOf(store);
    records.run('schedule.firstPass', {});
    const dayId = store.core.call('schedule.days', {}).days[0].id;
    const sceneId = records.query('production.scenes', {})[0].id;
    const toasts: { message: string; undo?: () => void }[] = [];
    const downloads: { fileName: string; type: string }[] = [];
    const actions = onSetActions(store, (message, options) => toasts.push({ message, undo: options?.undo }), (fileName, type) =>
      downloads.push({ fileName, type }),
    );
    const entry = { sceneId, dayId, slate: '12a', camera: 'A', status: 'good' as const, note: '', circled: false };
    return { store, records, dayId, sceneId, actions, toasts, downloads, entry };
  }

  test('takes log, refuse a slate too long, and Remove offers an undo that brings the take back', async () => {
    const { records, actions, toasts, downloads, entry, dayId } = await shootDay();
    expect(actions.log(entry)).toBe(true);
    expect(actions.log({ ...entry, slate: ' 12A ', note: 'Soft focus' })).toBe(true);
    expect(actions.log({ ...entry, circled: true })).toBe(true);
    expect(takesOf(records.production).map((one) => [one.slate, one.take, one.circled ?? false, one.note ?? ''])).toEqual([
      ['12A', 1, false, ''],
      ['12A', 2, false, 'Soft focus'],
      ['12A', 3, true, ''],
    ]);
    expect(actions.log({ ...entry, slate: '12AAAAAAAAAAAAAAAAA' })).toBe(false);
    expect(notices).toEqual(['A slate has at most 16 characters.']);

    const second = takesOf(records.production)[1];
    actions.removeTake(second.id);
    expect(toasts.at(-1)?.message).toBe('Take 12A-2 removed.');
    expect(takesOf(records.production)).toHaveLength(2);
    toasts.at(-1)!.undo!();
    expect(takesOf(records.production).map((one) => one.take)).toEqual([1, 3, 2]);

    actions.takeLogCsv();
    actions.reportPdf(dayId);
    expect(downloads).toEqual([
      { fileName: 'Roof - Take log.csv', type: 'text/csv' },
      { fileName: 'Roof - Production report - Day 1.pdf', type: 'application/pdf' },
    ]);
  });

  test('report fields: a clock time is kept, a cleared one removed, one the reader drops is said', async () => {
    const { records, actions, dayId } = await shootDay();
    const report = () => records.query('onset.dailyReport', { dayId });
    actions.setReportField(dayId, 'crewCall', '7:05');
    actions.setReportField(dayId, 'weather', ' Rain ');
    expect(report()).toMatchObject({ crewCall: '7:05', weather: 'Rain' });
    actions.setReportField(dayId, 'crewCall', '');
    expect(report().crewCall).toBeUndefined();
    actions.setReportField(dayId, 'cameraWrap', '7:75');
    expect(report().cameraWrap).toBeUndefined();
    expect(notices).toEqual(['Camera wrap: write a 24-hour time such as 7:05 or 17:30.']);
  });
});
