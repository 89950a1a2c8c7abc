import { describe, expect, it } from 'vitest';
import type { GearItem } from '../../core/productionTypes';
import { gearByDepartment, wholeNumber } from './gearText';

const item = (id: string, department: GearItem['department']): GearItem => ({ id, department, name: id, qty: 1, status: 'needed' });

describe('gear text', () => {
  it('draws one table per department present, in department order, keeping the list order inside', () => {
    const groups = gearByDepartment([item('mic', 'sound'), item('body', 'camera'), item('35mm', 'lenses'), item('rig', 'camera')]);
    expect(groups.map((group) => [group.label, group.items.map((one) => one.id)])).toEqual([
      ['Camera', ['body', 'rig']],
      ['Lenses', ['35mm']],
      ['Sound', ['mic']],
    ]);
    expect(gearByDepartment([])).toEqual([]);
  });

  it('takes quantities and days only as whole numbers in range', () => {
    expect([wholeNumber(1, 1, 9999), wholeNumber(0, 1, 9999), wholeNumber(2.5, 1, 999), wholeNumber(1000, 1, 999)]).toEqual([1, null, null, null]);
  });
});
