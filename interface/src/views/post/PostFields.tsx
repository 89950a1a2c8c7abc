import { useState, type InputHTMLAttributes } from 'react';
import { useWorkspace } from '../../app/workspaceStore';
import { CommitField } from '../breakdown/CommitField';
import { digitsOnly, type Choice } from './postText';

type Base = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange'>;

/** Whether the core reads a text as a timecode; an empty one is not marked. */
export function useTimecodeCheck(): (text: string) => boolean {
  const store = useWorkspace();
  return (text) => text === '' || store.core.call('post.timecode', { text }) !== null;
}

/** A timecode field, "HH:MM:SS:FF": a text the core can't read stays, marked, as the list keeps it. */
export function TimecodeField({ value, onCommit, className, ...props }: Base & { value: string; onCommit(text: string): void }) {
  const valid = useTimecodeCheck()(value);
  return (
    <CommitField
      {...props}
      className={['post__timecode', valid ? '' : 'post__invalid', className ?? ''].filter(Boolean).join(' ')}
      aria-invalid={valid ? undefined : true}
      title={valid ? props.title : 'Not a timecode: type HH:MM:SS:FF at 24 frames a second.'}
      value={value}
      onCommit={(text) => onCommit(text.trim())}
    />
  );
}

/** A calendar date; emptying it clears the stored one. */
export function DateField({ value, onCommit, ...props }: Base & { value: string | undefined; onCommit(date: string | null): void }) {
  return <input {...props} type="date" value={value ?? ''} onChange={(event) => onCommit(event.target.value || null)} />;
}

/** A frame count: digits only, at most `max`; emptying it removes it, a larger number is not taken. */
export function DigitsField({ value, max, onCommit, ...props }: Base & { value: number | undefined; max: number; onCommit(count: number | null): void }) {
  const shown = value === undefined ? '' : String(value);
  const [draft, setDraft] = useState<string | null>(null);
  return (
    <input
      {...props}
      inputMode="numeric"
      value={draft ?? shown}
      onFocus={() => setDraft(shown)}
      onChange={(event) => setDraft(digitsOnly(event.target.value))}
      onKeyDown={(event) => {
        if (event.key === 'Enter') event.currentTarget.blur();
        if (event.key === 'Escape') setDraft(shown);
      }}
      onBlur={() => {
        const text = draft ?? shown;
        setDraft(null);
        if (text === shown) return;
        if (text === '') onCommit(null);
        else if (Number(text) <= max) onCommit(Number(text));
      }}
    />
  );
}

/** A choice among labels; `value` not among them shows the first. */
export function ChoiceField({ value, choices, onChoose, ...props }: Omit<InputHTMLAttributes<HTMLSelectElement>, 'value' | 'onChange'> & { value: string; choices: readonly Choice[]; onChoose(value: string): void }) {
  return (
    <select {...(props as object)} value={value} onChange={(event) => onChoose(event.target.value)}>
      {choices.map((choice) => (
        <option key={choice.value} value={choice.value}>
          {choice.label}
        </option>
      ))}
    </select>
  );
}
