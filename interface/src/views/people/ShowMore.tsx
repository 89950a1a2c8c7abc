import { useState } from 'react';

/**
 * How many of a long list to draw, growing by `step` at a click. A file may hold 5,000 people or
 * candidates, and drawing every editable row at once would hold the window for seconds.
 */
export function useShownCount(step: number): [number, () => void] {
  const [shown, setShown] = useState(step);
  return [shown, () => setShown((count) => count + step)];
}

/** The button under a list drawn in part: "Show 200 more (4,800 not shown)". */
export function ShowMore({ total, shown, step, onMore }: { total: number; shown: number; step: number; onMore(): void }) {
  const rest = total - shown;
  if (rest <= 0) return null;
  return (
    <button type="button" className="show-more" onClick={onMore}>
      Show {Math.min(step, rest).toLocaleString('en-US')} more ({rest.toLocaleString('en-US')} not shown)
    </button>
  );
}
