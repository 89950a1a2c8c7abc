import { describe, expect, test } from 'vitest';
import { compareCents, decimalText, moneyFormat, sumCents } from './money';

describe('budget amounts', () => {
  test.each([
    ['USD', 125050, '$1,250.50'],
    ['USD', -50, '-$0.50'],
    ['EUR', 125000, '€1,250.00'],
    ['USD', '123456789012345678', '$1,234,567,890,123,456.78'],
  ] as const)('%s %s shows as %s', (currency, cents, text) => {
    expect(moneyFormat(currency)(cents)).toBe(text);
  });

  test('a currency code the platform refuses shows two plain decimals', () => {
    expect(moneyFormat('US$')(125050)).toBe('1250.50');
    expect(moneyFormat('')(-50)).toBe('-0.50');
  });

  test('sums and comparisons stay exact beyond 2^53', () => {
    expect(decimalText('9007199254740993')).toBe('90071992547409.93');
    expect(sumCents(['9007199254740993', 1])).toBe('9007199254740994');
    expect(sumCents([150, -50])).toBe(100);
    expect(compareCents('9007199254740993', '9007199254740992')).toBe(1);
  });
});
