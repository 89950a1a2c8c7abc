// Chromium tells whether a key is waiting; elsewhere nothing is known to be.
function inputPending(): boolean {
  if (typeof navigator === 'undefined') return false;
  const scheduling = (navigator as Navigator & { scheduling?: { isInputPending?(): boolean } }).scheduling;
  return scheduling?.isInputPending?.() ?? false;
}

/**
 * Runs `work` in a task after the next frame is drawn: what a keystroke shows comes first, work that
 * only follows from it after, and not while another key waits. Asked again while waiting, it still
 * runs once, after the latest ask.
 */
export function afterNextFrame(work: () => void): { schedule(): void; cancel(): void } {
  let frame: number | null = null;
  let timer: ReturnType<typeof setTimeout> | null = null;
  const cancel = () => {
    if (frame !== null) cancelAnimationFrame(frame);
    if (timer !== null) clearTimeout(timer);
    frame = timer = null;
  };
  const schedule = () => {
    cancel();
    const task = () => {
      frame = null;
      timer = setTimeout(() => {
        timer = null;
        if (inputPending()) schedule();
        else work();
      }, 0);
    };
    // Without frames (a page that is not drawn) the task alone.
    if (typeof requestAnimationFrame === 'function') frame = requestAnimationFrame(task);
    else task();
  };
  return { schedule, cancel };
}
