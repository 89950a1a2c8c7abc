import { readFileSync } from 'node:fs';
import { beforeEach, describe, expect, test, vi } from 'vitest';
import type { CallSheet } from '../../core/productionTypes';
import { loadCore } from '../../core/loadCore';
import { productionStoreOf } from '../../app/production/productionStore';
import { WorkspaceStore } from '../../app/workspaceStore';
import { noticeEvent } from '../../app/feedback/notices';
import { weatherOrigins } from '../../platform/weatherOrigins';
import type { WebAnswer } from '../../platform/webAnswer';
import { callSheetActions } from './callSheetActions';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

const fountain = 'Title: Roof\n\nINT. KITCHEN - DAY\n\nMAYA\nNow.\n\nJO\nLater.\n';

function localDate(daysAhead: number): string {
  const day = new Date();
  day.setDate(day.getDate() + daysAhead);
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${day.getFullYear()}-${pad(day.getMonth() + 1)}-${pad(day.getDate())}`;
}

const forecastBody = JSON.stringify({
  daily: {
    time: ['2026-06-21'],
    weather_code: [2],
    temperature_2m_max: [68.2],
    temperature_2m_min: [54.4],
    precipitation_probability_max: [20],
    wind_speed_10m_max: [9.1],
    sunrise: ['2026-06-21T06:22'],
    sunset: ['2026-06-21T20:25'],
  },
});

let notices: string[] = [];

beforeEach(() => {
  notices = [];
  const target = new EventTarget();
  target.addEventListener(noticeEvent, (event) => notices.push((event as CustomEvent<string>).detail));
  vi.stubGlobal('window', target);
});

/** A one-day board with a placed kitchen and two speaking parts, and the actions over fakes of the platform. */
async function planned(answer: WebAnswer | null = null, language = 'en-US') {
  const store = new WorkspaceStore(await loadCore({ wasmBinary }));
  store.run('document.open', { text: JSON.stringify(store.core.call('fountain.read', { text: fountain })) });
  const production = productionStoreOf(store);
  production.run('schedule.firstPass', {});
  production.run('cast.addSpeakingParts', {});
  production.run('production.update', {
    collection: 'locations',
    record: { id: 'loc_kitchen', name: 'Kitchen', scriptNames: ['KITCHEN'], lat: 29.7604, lon: -95.3698, nearestHospital: 'St. Joseph' },
  });
  const dayId = store.core.call('schedule.days', {}).days[0].id;
  const asked: string[] = [];
  const downloads: { fileName: string; bytes: Uint8Array }[] = [];
  const toasts: { message: string; undo?: () => void }[] = [];
  const actions = callSheetActions(store, (message, options) => toasts.push({ message, undo: options?.undo }), {
    language,
    ask: async (url) => {
      asked.push(url);
      return answer;
    },
    download: (fileName, _type, bytes) => downloads.push({ fileName, bytes }),
  });
  const sheet = () => (production.production.callSheets as CallSheet[] | undefined)?.find((one) => one.dayId === dayId);
  return { store, production, dayId, actions, asked, downloads, toasts, sheet };
}

describe('call sheet actions', () => {
  test('draft, edit every part and undo: emptied fields go, the general call stays even when empty', async () => {
    const { store, dayId, actions, toasts, sheet } = await planned();
    actions.draft(dayId);
    const drafted = sheet()!;
    expect(drafted.generalCall).toBe('7:00 AM');
    expect(drafted.nearestHospital).toBe('St. Joseph');
    expect(drafted.people.map((person) => person.callTime)).toEqual(['8:00 AM', '8:00 AM']);

    actions.setField(drafted, 'weather', 'Clear, 68°F');
    expect(sheet()!.weather).toBe('Clear, 68°F');
    actions.setField(sheet()!, 'weather', '');
    expect(sheet()).not.toHaveProperty('weather');
    actions.setField(sheet()!, 'generalCall', '');
    expect(sheet()!.generalCall).toBe('');

    actions.toggleLocation(sheet()!, 'loc_kitchen');
    expect(sheet()!.locationIds).toEqual([]);
    actions.toggleLocation(sheet()!, 'loc_kitchen');
    expect(sheet()!.locationIds).toEqual(['loc_kitchen']);

    const [first, second] = sheet()!.people;
    actions.setPerson(sheet()!, first.contactId, { note: 'Wardrobe first' });
    actions.setPerson(sheet()!, first.contactId, { callTime: '6:30 AM' });
    expect(sheet()!.people[0]).toEqual({ ...first, callTime: '6:30 AM', note: 'Wardrobe first' });
    actions.setPerson(sheet()!, first.contactId, { note: '' });
    expect(sheet()!.people[0]).not.toHaveProperty('note');

    actions.removePerson(sheet()!, second.contactId, 'JO (cast)');
    expect(sheet()!.people).toHaveLength(1);
    expect(toasts.at(-1)!.message).toBe('JO (cast) is off the call sheet.');
    toasts.at(-1)!.undo!();
    expect(sheet()!.people.map((person) => person.contactId)).toEqual([first.contactId, second.contactId]);

    actions.removePerson(sheet()!, second.contactId, 'JO (cast)');
    actions.callPerson(sheet()!, second.contactId);
    actions.callPerson(sheet()!, second.contactId);
    expect(sheet()!.people.at(-1)).toEqual({ contactId: second.contactId, callTime: '', status: 'pending' });
    expect(sheet()!.people).toHaveLength(2);

    store.run('workspace.undo', { delta: false });
    expect(sheet()!.people).toHaveLength(1);
  });

  test.each([
    ['a forecast', { status: 200, body: forecastBody }, 'Filled in from Kitchen.', 'Partly cloudy, 68°F / 54°F, 20% rain, wind 9 mph', '6:22 AM'],
    ['a service error', { status: 500, body: '{}' }, "Filled in from Kitchen. The forecast couldn't be reached; sunrise and sunset are filled in.", undefined, null],
    ['no answer at all', null, "Filled in from Kitchen. The forecast couldn't be reached; sunrise and sunset are filled in.", undefined, null],
    ['an answer without data', { status: 200, body: '{"daily":{}}' }, "Filled in from Kitchen. The forecast didn't come through; try again closer to the day.", undefined, null],
  ])('Sun and weather with %s', async (_case, answer, notice, weather, sunrise) => {
    const { production, dayId, actions, asked, sheet } = await planned(answer);
    actions.draft(dayId);
    production.run('schedule.setDate', { dayId, date: localDate(2) });
    expect(await actions.sunAndWeather(dayId)).toBe(notice);
    expect(notices).toEqual([notice]);
    expect(asked).toHaveLength(1);
    expect(asked[0].startsWith(`${weatherOrigins().forecast}/v1/forecast?latitude=29.7604&longitude=-95.3698&`)).toBe(true);
    expect(asked[0]).toContain('temperature_unit=fahrenheit');
    expect(sheet()!.weather).toBe(weather);
    // Without the forecast's, the sun times are the computed ones, in this computer's own time.
    if (sunrise) expect(sheet()!.sunrise).toBe(sunrise);
    else expect(sheet()!.sunrise).toMatch(/^\d{1,2}:\d\d [AP]M$/);
  });

  test('Sun and weather asks nothing beyond the horizon, and says why it cannot run without a date', async () => {
    const { production, dayId, actions, asked, sheet } = await planned(null, 'en-GB');
    actions.draft(dayId);
    expect(await actions.sunAndWeather(dayId)).toBeNull();
    expect(notices).toEqual(['Give the day a date on the stripboard first']);
    production.run('schedule.setDate', { dayId, date: localDate(20) });
    expect(await actions.sunAndWeather(dayId)).toBe(
      'Filled in from Kitchen. The forecast reaches 16 days ahead, so the weather can be filled in nearer the day.',
    );
    expect(asked).toEqual([]);
    expect(sheet()!.sunset).toMatch(/^\d{1,2}:\d\d [AP]M$/);
  });

  test('Export PDF and Sides PDF hand over PDFs named by the title and day', async () => {
    const { dayId, actions, downloads } = await planned();
    actions.draft(dayId);
    actions.exportPdf(dayId);
    actions.sidesPdf(dayId);
    expect(downloads.map((file) => file.fileName)).toEqual(['Roof - Day 1.pdf', 'Roof - Sides - Day 1.pdf']);
    for (const file of downloads) expect(new TextDecoder().decode(file.bytes.subarray(0, 5))).toBe('%PDF-');
    actions.exportPdf('day_gone');
    expect(notices).toEqual(["That day isn't on the stripboard."]);
  });
});
