import { describe, expect, test } from 'vitest';
import { listedVersions, versionLabel, versionStamp } from './earlierVersions';

describe('earlier versions', () => {
  test.each([
    ['Pilot.001772323200000.quillane', 1772323200000],
    ['Pilot.+001772323200000.quillane', 1772323200000],
    ['Pilot.000000000000000.quillane', null],
    ['Pilot.draft.quillane', null],
    ['Pilot.quillane', null],
    ['Pilot.1e5.quillane', null],
  ])('%s has the stamp %s', (name, stamp) => {
    expect(versionStamp(name)).toBe(stamp);
  });

  test('lists newest first and leaves out names without a time', () => {
    const listed = listedVersions(['Pilot.001772323200000.quillane', 'Pilot.001772326800000.quillane', 'Pilot.draft.quillane']);
    expect(listed).toEqual([
      { id: 'Pilot.001772326800000.quillane', label: versionLabel(1772326800000) },
      { id: 'Pilot.001772323200000.quillane', label: versionLabel(1772323200000) },
    ]);
  });
});
