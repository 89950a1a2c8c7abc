import { useSyncExternalStore } from 'react';
import type { Notices } from './notices';

/** The latest notice, with a "×" that dismisses it. */
export function NoticeBar({ notices }: { notices: Notices }) {
  const text = useSyncExternalStore(
    (onChange) => notices.subscribe(onChange),
    () => notices.text,
  );
  if (text === null) return null;
  return (
    <div className="notice-bar" role="alert" data-testid="notice-bar">
      <span className="notice-bar__text" data-testid="notice-text">{text}</span>
      <button type="button" className="notice-bar__dismiss" aria-label="Dismiss" title="Dismiss" onClick={() => notices.dismiss()}>
        ×
      </button>
    </div>
  );
}
