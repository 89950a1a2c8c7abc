import { useState, type InputHTMLAttributes } from 'react';
import { CoreError } from '../../core/core';
import type { Cents } from '../../core/productionTypes';
import { useWorkspace } from '../../app/workspaceStore';

export interface MoneyFieldProps extends Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange'> {
  /** The stored amount; undefined shows an empty field. */
  value: Cents | undefined;
  format(cents: Cents): string;
  /** A readable entry, in cents; `null` for an emptied field when `emptied` allows it. */
  onCommit(cents: Cents | null): void;
  /** An emptied field commits `null` instead of being marked. */
  emptied?: boolean;
}

/**
 * A money entry: the amount is read by the core when the field is left ("$1,250.5" stores 125050).
 * Text that can't be read marks the field and stores nothing until it can.
 */
export function MoneyField({ value, format, onCommit, emptied = false, className, ...props }: MoneyFieldProps) {
  const store = useWorkspace();
  const shown = value === undefined ? '' : format(value);
  const [draft, setDraft] = useState<string | null>(null);
  const [unreadable, setUnreadable] = useState(false);
  const commit = (text: string) => {
    if (text === shown) {
      setDraft(null);
      setUnreadable(false);
      return;
    }
    if (emptied && text.trim() === '') {
      setDraft(null);
      setUnreadable(false);
      onCommit(null);
      return;
    }
    let cents: Cents;
    try {
      cents = store.core.call('money.parse', { text });
    } catch (error) {
      if (!(error instanceof CoreError)) throw error;
      setUnreadable(true);
      return;
    }
    setDraft(null);
    setUnreadable(false);
    onCommit(cents);
  };
  return (
    <input
      {...props}
      className={['money-field', unreadable ? 'money-field--unreadable' : '', className ?? ''].filter(Boolean).join(' ')}
      inputMode="decimal"
      aria-invalid={unreadable || undefined}
      title={unreadable ? 'Type an amount such as 1,250.50: digits with at most two decimals.' : props.title}
      value={draft ?? shown}
      onFocus={(event) => {
        if (draft === null) setDraft(shown);
        event.currentTarget.select();
      }}
      onChange={(event) => setDraft(event.target.value)}
      onKeyDown={(event) => {
        if (event.key === 'Enter') event.currentTarget.blur();
        if (event.key === 'Escape') {
          setDraft(null);
          setUnreadable(false);
        }
      }}
      onBlur={() => {
        if (draft !== null) commit(draft);
      }}
    />
  );
}
