import type { FormatInfo } from './scriptFormat';

/** The type of the element Enter starts after one of `type`; a type without a step continues itself. */
export function nextOnEnter(format: FormatInfo, type: string): string {
  return format.enterFlow[type] ?? type;
}

/** The plain element Enter on an empty special element falls back to. */
export function plainType(format: FormatInfo): string {
  return format.kind === 'prose' ? 'paragraph' : format.kind === 'av' ? 'av_row' : 'action';
}

/** The palette entry `step` places from `type`, wrapping; a type not in the palette goes to the first. */
export function paletteStep(format: FormatInfo, type: string, step: 1 | -1): string {
  const palette = format.palette;
  const at = palette.indexOf(type);
  if (at < 0) return palette[0];
  return palette[(at + step + palette.length) % palette.length];
}

/** The type Tab gives: the Tab flow's target on an empty element with no memory yet, else the next palette entry. */
export function nextOnTab(format: FormatInfo, type: string, empty: boolean, remembering: boolean): string {
  const target = format.tabFlow[type];
  if (empty && !remembering && target && format.palette.includes(target)) return target;
  return paletteStep(format, type, 1);
}
