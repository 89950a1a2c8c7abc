import { describe, expect, test } from 'vitest';
import type { ProductionRecord, SceneEntry, ScheduledDay } from '../../core/productionTypes';
import { callSheetView, personName, personRole, placeName } from './callSheetView';

const scene = (id: string, number: string | undefined, speaking: string[]): SceneEntry => ({
  id,
  number,
  heading: `INT. ROOF - NIGHT`,
  setting: 'INT',
  location: 'ROOF',
  time: 'NIGHT',
  page: 1,
  eighths: 3,
  speaking,
  omitted: false,
});

const day: ScheduledDay = { id: 'day_1', label: 'Day 1', sceneIds: ['s_a', 's_gone'], eighths: 3, pages: '3/8' };

function record(extra: Record<string, unknown>): ProductionRecord {
  return { tags: [], elements: [], sceneBreakdowns: [], ...extra };
}

describe('the call sheet as the view draws it', () => {
  test.each([
    [{ name: '  Ana Ruiz ', role: 'Cast', character: 'MAYA' }, 'Ana Ruiz', 'Cast (MAYA)'],
    [{ name: ' ', role: 'Cast', character: 'MAYA' }, 'MAYA (cast)', 'Cast (MAYA)'],
    [{ name: '', role: 'Gaffer' }, 'Gaffer', 'Gaffer'],
    [{ name: '', role: '' }, 'Unnamed', ''],
  ])('a person %j reads as %s, %s', (contact, name, role) => {
    expect(personName(contact)).toBe(name);
    expect(personRole(contact)).toBe(role);
  });

  test.each([
    [{ name: ' Pier 9 ', scriptNames: ['DOCK'] }, 'Pier 9'],
    [{ name: '', scriptNames: ['ROOF', 'STAIRS'] }, 'ROOF, STAIRS'],
    [{ name: '', scriptNames: [] }, 'Unnamed place'],
  ])('a place %j reads as %s', (location, name) => {
    expect(placeName(location)).toBe(name);
  });

  test('a day without a sheet offers the draft; with one, scenes gone from the script and removed contacts are left out', () => {
    const scenes = [scene('s_b', undefined, []), scene('s_a', '2A', ['MAYA', 'JO'])];
    const eighths = new Map([['s_a', '3/8']]);
    expect(callSheetView(record({}), scenes, eighths, day)).toMatchObject({
      sheet: null,
      draftText: '2 scenes, 3/8 pages. A draft fills in the scenes, matching locations and the cast who speak that day.',
      people: [],
    });
    expect(callSheetView(record({}), scenes, eighths, { ...day, sceneIds: ['s_a'] }).draftText).toMatch(/^1 scene, /);

    const production = record({
      contacts: [
        { id: 'c_maya', name: '', role: 'Cast', character: 'MAYA' },
        { id: 'c_grip', name: 'Lee', role: 'Grip' },
      ],
      locations: [
        { id: 'l_roof', name: '', scriptNames: ['ROOF', 'STAIRS'] },
        { id: 'l_dock', name: 'Pier 9', scriptNames: ['DOCK'] },
      ],
      callSheets: [
        {
          id: 'cs_day_1',
          dayId: 'day_1',
          generalCall: '7:00 AM',
          locationIds: ['l_roof'],
          sceneIds: ['s_a', 's_gone'],
          people: [
            { contactId: 'c_maya', callTime: '8:00 AM', status: 'pending', note: 'Wardrobe first' },
            { contactId: 'c_removed', callTime: '8:00 AM', status: 'pending' },
          ],
        },
      ],
    });
    const view = callSheetView(production, scenes, eighths, day);
    expect(view.locations).toEqual([
      { id: 'l_roof', name: 'ROOF, STAIRS', chosen: true },
      { id: 'l_dock', name: 'Pier 9', chosen: false },
    ]);
    expect(view.scenes).toEqual([{ id: 's_a', number: '2A', heading: 'INT. ROOF - NIGHT', pages: '3/8', cast: 'MAYA, JO' }]);
    expect(view.people).toEqual([{ contactId: 'c_maya', name: 'MAYA (cast)', role: 'Cast (MAYA)', callTime: '8:00 AM', note: 'Wardrobe first' }]);
    expect(view.callable).toEqual([{ id: 'c_grip', label: 'Lee · Grip' }]);
    expect(view.hasContacts).toBe(true);
  });
});
