import { useEffect, useState, useSyncExternalStore } from 'react';
import { saveStatusText, saveStatusTooltip, type SaveStatusHolder } from './saveStatus';

/** The save state for the status bar: "Saving…", "Saved {when}" or the error text. */
export function SaveStatusText({ status, insideHost }: { status: SaveStatusHolder; insideHost: boolean }) {
  const current = useSyncExternalStore(
    (onChange) => status.subscribe(onChange),
    () => status.current,
  );
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    setNow(Date.now());
    const timer = setInterval(() => setNow(Date.now()), 30_000);
    return () => clearInterval(timer);
  }, [current]);
  return (
    <span data-testid="save-status" title={saveStatusTooltip(current, insideHost)}>
      {saveStatusText(current, now)}
    </span>
  );
}
