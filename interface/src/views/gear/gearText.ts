import type { GearItem } from '../../core/productionTypes';

export const gearDepartments: readonly { id: GearItem['department']; label: string }[] = [
  { id: 'camera', label: 'Camera' },
  { id: 'lenses', label: 'Lenses' },
  { id: 'grip', label: 'Grip' },
  { id: 'electric', label: 'Electric' },
  { id: 'sound', label: 'Sound' },
  { id: 'other', label: 'Other' },
];

export const gearStatuses: readonly { id: GearItem['status']; label: string }[] = [
  { id: 'needed', label: 'Needed' },
  { id: 'quoted', label: 'Quoted' },
  { id: 'booked', label: 'Booked' },
  { id: 'returned', label: 'Returned' },
];

/** One table per department present, in department order, each keeping the list's order. */
export function gearByDepartment(items: readonly GearItem[]): { id: GearItem['department']; label: string; items: GearItem[] }[] {
  return gearDepartments.flatMap((department) => {
    const inIt = items.filter((item) => item.department === department.id);
    return inIt.length > 0 ? [{ ...department, items: inIt }] : [];
  });
}

/** A whole number from `min` to `max` typed in a field, or null for anything else. */
export function wholeNumber(value: number, min: number, max: number): number | null {
  return Number.isInteger(value) && value >= min && value <= max ? value : null;
}

export const gearMessages = {
  hint: 'Camera, lens, grip, electric and sound packages. Suggestions come from lenses and moves in the shot list, night exteriors, and anything tagged as camera, sound or special equipment.',
  empty: 'Nothing yet.',
  inRentals: (amount: string) => `${amount} in rentals`,
  suggest: (count: number) => `Suggest ${count} from the shots and breakdown`,
  readOnly: 'Only those who may change the production can change the gear list',
};
