import { describe, expect, test } from 'vitest';
import type { Candidate, Location } from '../../core/productionTypes';
import { locationTitle } from '../locations/LocationCard';
import { partSummary } from './CastingView';

const candidate = (id: string, name: string, status: Candidate['status']): Candidate => ({ id, role: 'MAYA', name, status });

describe('what the lists say beside a name', () => {
  test("a part: who is cast, else how many are up for it, else how many scenes it speaks in", () => {
    const byId = new Map([candidate('c1', 'Ana Ruiz', 'offer'), candidate('c2', 'Bea Long', 'cast'), candidate('c3', '  ', 'cast')].map((c) => [c.id, c]));
    const part = (candidateIds: string[], castId: string | null, scenes = 3) => ({ name: 'MAYA', scenes, firstScene: 0, candidateIds, castId });
    expect(partSummary(part(['c1', 'c2'], 'c2'), byId)).toBe('Bea Long');
    expect(partSummary(part(['c3'], 'c3'), byId)).toBe('Cast');
    expect(partSummary(part(['c1'], null), byId)).toBe('1 up for it');
    expect(partSummary(part([], null), byId)).toBe('3 scenes');
    expect(partSummary(part([], null, 1), byId)).toBe('1 scene');
  });

  test('a place: its real name, else the script places it plays, else "New place"', () => {
    const place = (name: string, scriptNames: string[]): Location => ({ id: 'place_1', name, scriptNames });
    expect(locationTitle(place(' Miller House ', ['ROOF']))).toBe('Miller House');
    expect(locationTitle(place('', ['ROOF', 'STAIRS']))).toBe('ROOF, STAIRS');
    expect(locationTitle(place(' ', []))).toBe('New place');
  });
});
