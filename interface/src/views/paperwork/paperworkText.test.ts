import { describe, expect, it } from 'vitest';
import type { PaperworkItem } from '../../core/productionTypes';
import { keptPhotos, kindsPresent, signedText } from './paperworkText';

const item = (kind: PaperworkItem['kind'], status: PaperworkItem['status']): PaperworkItem => ({ id: `${kind}${status}`, kind, title: '', status });

describe('paperwork text', () => {
  it('counts signed and approved items as signed, and offers a chip per kind present in the kinds order', () => {
    const items = [item('permit', 'signed'), item('talent_release', 'approved'), item('permit', 'sent'), item('other', 'expired')];
    expect(signedText(items)).toBe('2 of 4 signed');
    expect(signedText([])).toBe('0 of 0 signed');
    expect(kindsPresent(items).map((kind) => kind.label)).toEqual(['Talent release', 'Filming permit', 'Other']);
  });

  it('keeps the last six photos of a signed copy', () => {
    expect(keptPhotos([1, 2, 3, 4, 5], [6, 7, 8])).toEqual([3, 4, 5, 6, 7, 8]);
    expect(keptPhotos([], [1])).toEqual([1]);
  });
});
