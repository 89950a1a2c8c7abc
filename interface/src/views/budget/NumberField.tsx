import { useState, type InputHTMLAttributes } from 'react';

export interface NumberFieldProps extends Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'max'> {
  value: number | undefined;
  max: number;
  /** A number from 0 to `max`; `null` for an emptied field. */
  onCommit(value: number | null): void;
}

/**
 * A quantity, multiplier or percentage, taken when the field is left: a plain number from 0 to its
 * maximum. Anything else is ignored and the stored value shows again.
 */
export function NumberField({ value, max, onCommit, ...props }: NumberFieldProps) {
  const shown = value === undefined ? '' : String(value);
  const [draft, setDraft] = useState<string | null>(null);
  return (
    <input
      {...props}
      inputMode="decimal"
      value={draft ?? shown}
      onFocus={() => setDraft(shown)}
      onChange={(event) => setDraft(event.target.value)}
      onKeyDown={(event) => {
        if (event.key === 'Enter') event.currentTarget.blur();
        if (event.key === 'Escape') setDraft(shown);
      }}
      onBlur={() => {
        const text = (draft ?? shown).trim();
        setDraft(null);
        if (text === shown) return;
        if (text === '') {
          onCommit(null);
          return;
        }
        const number = /^[+]?(\d+\.?\d*|\.\d+)$/.test(text) ? Number(text) : Number.NaN;
        if (Number.isFinite(number) && number >= 0 && number <= max) onCommit(number);
      }}
    />
  );
}
