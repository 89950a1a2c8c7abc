import { useRef, useState, type InputHTMLAttributes, type TextareaHTMLAttributes } from 'react';

type Shared = { value: string; onCommit(text: string): void };

/**
 * A text field whose change is made when the field is left (or Enter is pressed in a one-line field),
 * so a word typed is one change of the record, not one per key.
 */
export function CommitField({ value, onCommit, ...props }: Shared & Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange'>) {
  const [draft, setDraft] = useState<string | null>(null);
  const dropped = useRef(false);
  return (
    <input
      {...props}
      value={draft ?? value}
      onFocus={() => setDraft(value)}
      onChange={(event) => setDraft(event.target.value)}
      onKeyDown={(event) => {
        if (event.key === 'Enter') event.currentTarget.blur();
        if (event.key === 'Escape') {
          dropped.current = true;
          event.currentTarget.blur();
        }
      }}
      onBlur={() => {
        if (!dropped.current && draft !== null && draft !== value) onCommit(draft);
        dropped.current = false;
        setDraft(null);
      }}
    />
  );
}

/** `CommitField` over several lines. */
export function CommitArea({ value, onCommit, ...props }: Shared & Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, 'value' | 'onChange'>) {
  const [draft, setDraft] = useState<string | null>(null);
  return (
    <textarea
      {...props}
      value={draft ?? value}
      onFocus={() => setDraft(value)}
      onChange={(event) => setDraft(event.target.value)}
      onBlur={() => {
        if (draft !== null && draft !== value) onCommit(draft);
        setDraft(null);
      }}
    />
  );
}
