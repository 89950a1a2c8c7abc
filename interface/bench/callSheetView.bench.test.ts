import { mkdirSync, writeFileSync } from 'node:fs';
import { expect, test } from 'vitest';
import type { ProductionRecord, SceneEntry, ScheduledDay } from '../src/core/productionTypes';
import { callSheetView } from '../src/views/callsheets/callSheetView';

// The largest sheet the record's limits allow: 5,000 scenes, people called and places, drawn again
// after every edit of the sheet.
const count = 5_000;

test('the call sheet view of a day at the record limits', () => {
  const scenes: SceneEntry[] = Array.from({ length: count }, (_, i) => ({
    id: `s_${i}`,
    heading: `INT. PLACE ${i % 50} - DAY`,
    setting: 'INT',
    location: `PLACE ${i % 50}`,
    time: 'DAY',
    page: 1 + Math.floor(i / 4),
    eighths: 2,
    speaking: Array.from({ length: 10 }, (_, k) => `CHARACTER ${(i + k) % 200}`),
    omitted: false,
  }));
  const contacts = Array.from({ length: count }, (_, i) => ({ id: `c_${i}`, name: i % 3 ? `Person ${i}` : '', role: 'Cast', character: `CHARACTER ${i}` }));
  const locations = Array.from({ length: count }, (_, i) => ({ id: `l_${i}`, name: '', scriptNames: [`PLACE ${i}`, `ANNEX ${i}`] }));
  const sceneIds = scenes.map((scene) => scene.id);
  const production: ProductionRecord = {
    tags: [],
    elements: [],
    sceneBreakdowns: [],
    contacts,
    locations,
    callSheets: [
      {
        id: 'cs_day_1',
        dayId: 'day_1',
        generalCall: '7:00 AM',
        locationIds: locations.filter((_, i) => i % 2).map((location) => location.id),
        sceneIds,
        people: contacts.filter((_, i) => i % 2).map((contact) => ({ contactId: contact.id, callTime: '8:00 AM', status: 'pending' })),
      },
    ],
  };
  const day: ScheduledDay = { id: 'day_1', label: 'Day 1', sceneIds, eighths: count * 2, pages: '1250' };
  const eighths = new Map(sceneIds.map((id) => [id, '2/8']));

  const times: number[] = [];
  let view = callSheetView(production, scenes, eighths, day);
  for (let run = 0; run < 20; run++) {
    const start = performance.now();
    view = callSheetView(production, scenes, eighths, day);
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  const report = { scenes: count, contacts: count, locations: count, medianMs: Number(times[10].toFixed(2)), maxMs: Number(times[19].toFixed(2)) };
  console.log('call sheet view benchmark', JSON.stringify(report));
  mkdirSync('test-results', { recursive: true });
  writeFileSync('test-results/call-sheet-view-benchmark.json', JSON.stringify(report, null, 2));
  expect(view.people).toHaveLength(count / 2);
});
