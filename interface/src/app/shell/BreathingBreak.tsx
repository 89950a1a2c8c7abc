import { useEffect, useState } from 'react';
import { useEscape } from './useEscape';

const phases = ['Breathe in', 'Hold', 'Breathe out', 'Hold'];
const phaseSeconds = 4;
const phaseCount = 16;

/** One minute of slow breathing: sixteen phases of four seconds; a click or Escape ends it early. */
export function BreathingBreak({ onDone }: { onDone: () => void }) {
  const [elapsed, setElapsed] = useState(0);

  useEffect(() => {
    const started = Date.now();
    const timer = window.setInterval(() => setElapsed(Math.floor((Date.now() - started) / 1000)), 250);
    return () => window.clearInterval(timer);
  }, []);
  useEffect(() => {
    if (elapsed >= phaseSeconds * phaseCount) onDone();
  }, [elapsed, onDone]);
  useEscape(onDone);

  const phase = Math.min(Math.floor(elapsed / phaseSeconds), phaseCount - 1);
  const left = Math.max(phaseSeconds * phaseCount - elapsed, 0);
  return (
    <div className="breathing" data-testid="breathing" data-phase={phase % 4} onClick={onDone}>
      <div className="breathing__circle" />
      <p className="breathing__phase">{phases[phase % 4]}</p>
      <p className="breathing__left">{left} seconds · click or press Esc to return</p>
    </div>
  );
}
