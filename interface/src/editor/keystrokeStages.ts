/**
 * Times the stages of the editor's answer to a change (applying it, the core's round trip, the
 * completion on offer, redrawing the page, the listeners) as user-timing measures named
 * "editor:<stage>", while the typing benchmark or a profiler has asked for them. Off, a stage is
 * only a call: measures kept over hours of typing would grow without end.
 */
export const keystrokeStages = { on: false };

export function stage<T>(name: string, run: () => T): T {
  if (!keystrokeStages.on) return run();
  const start = performance.now();
  try {
    return run();
  } finally {
    performance.measure(`editor:${name}`, { start, end: performance.now() });
  }
}
