import type { Cents } from '../../core/productionTypes';

/** Cents as an exact decimal text with two places ("-0.50", "1234567890123456.78"): no float on the way. */
export function decimalText(cents: Cents): string {
  const value = BigInt(cents);
  const negative = value < 0n;
  const size = negative ? -value : value;
  return `${negative ? '-' : ''}${size / 100n}.${(size % 100n).toString().padStart(2, '0')}`;
}

/**
 * The budget's amounts as the budget shows them: United States English currency formatting in the
 * budget's currency ($1,234.50), or two plain decimals when the platform refuses the code.
 */
export function moneyFormat(currency: string): (cents: Cents) => string {
  let format: Intl.NumberFormat | null;
  try {
    format = new Intl.NumberFormat('en-US', { style: 'currency', currency });
  } catch {
    format = null;
  }
  // A decimal text keeps amounts beyond 2^53 exact; the formatter reads it as a number literal.
  return (cents) => (format ? format.format(decimalText(cents) as unknown as number) : decimalText(cents));
}

/** Compares two amounts exactly: negative, 0 or positive. */
export function compareCents(a: Cents, b: Cents): number {
  const difference = BigInt(a) - BigInt(b);
  return difference < 0n ? -1 : difference > 0n ? 1 : 0;
}

export function isAboveZero(cents: Cents | undefined): boolean {
  return cents !== undefined && BigInt(cents) > 0n;
}

/** The exact sum, as a number while it is safe and as its digits beyond. */
export function sumCents(amounts: Iterable<Cents>): Cents {
  let total = 0n;
  for (const amount of amounts) total += BigInt(amount);
  return total <= BigInt(Number.MAX_SAFE_INTEGER) && total >= -BigInt(Number.MAX_SAFE_INTEGER) ? Number(total) : total.toString();
}
