import type { CDPSession } from 'playwright-core';

// The renderer's trace events by the stage of a frame they belong to; anything else counts as other.
const stageOf: Record<string, string> = {
  FunctionCall: 'script',
  RunMicrotasks: 'script',
  TimerFire: 'script',
  FireAnimationFrame: 'script',
  Layout: 'styleAndLayout',
  'LocalFrameView::performLayout': 'styleAndLayout',
  UpdateLayoutTree: 'styleAndLayout',
  'Document::recalcStyle': 'styleAndLayout',
  'Document::rebuildLayoutTree': 'styleAndLayout',
  'Document::UpdateStyleAndLayout': 'styleAndLayout',
  'InlineNode::ShapeTextIncludingFirstLine': 'styleAndLayout',
  Paint: 'paint',
  PrePaint: 'paint',
  Layerize: 'paint',
  Commit: 'paint',
  'PaintArtifactCompositor::Update': 'paint',
  'Blink.CompositingInputs.UpdateTime': 'paint',
  'Blink.Paint.UpdateTime': 'paint',
  'Blink.PrePaint.UpdateTime': 'paint',
  HitTest: 'hitTest',
  'WidgetBase::UpdateTextInputStateInternal': 'textInputState',
  GetSelectionOffsets: 'textInputState',
};

interface TraceEvent {
  name: string;
  ph: string;
  pid: number;
  tid: number;
  ts: number;
  dur?: number;
  tdur?: number;
}

/**
 * Runs `act` under a trace of the page's main thread and answers the thread's CPU time per stage
 * (script, style and layout, paint, hit testing, the input method's text state, other) divided by
 * `per`. CPU time rather than wall time, so other work on a shared machine moves it less.
 */
export async function browserStages(cdp: CDPSession, per: number, act: () => Promise<void>): Promise<Record<string, number>> {
  const events: TraceEvent[] = [];
  const collect = (data: { value: object[] }) => {
    events.push(...(data.value as TraceEvent[]));
  };
  cdp.on('Tracing.dataCollected', collect);
  await cdp.send('Tracing.start', {
    categories: 'devtools.timeline,disabled-by-default-devtools.timeline,blink',
    transferMode: 'ReportEvents',
  });
  await act();
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.end');
  await complete;
  cdp.off('Tracing.dataCollected', collect);

  const dispatches = new Map<string, number>();
  for (const event of events) {
    if (event.name === 'EventDispatch') dispatches.set(`${event.pid}:${event.tid}`, (dispatches.get(`${event.pid}:${event.tid}`) ?? 0) + 1);
  }
  const main = [...dispatches].sort((a, b) => b[1] - a[1])[0]?.[0];
  const spans = events
    .filter((event) => `${event.pid}:${event.tid}` === main && event.ph === 'X' && event.dur !== undefined && event.tdur !== undefined)
    .sort((a, b) => a.ts - b.ts || b.dur! - a.dur!);
  // Self CPU time: each event's own less its children's.
  const totals: Record<string, number> = { script: 0, styleAndLayout: 0, paint: 0, hitTest: 0, textInputState: 0, other: 0 };
  const open: TraceEvent[] = [];
  for (const span of spans) {
    while (open.length > 0 && open[open.length - 1].ts + open[open.length - 1].dur! <= span.ts) open.pop();
    const parent = open[open.length - 1];
    if (parent) totals[stageOf[parent.name] ?? 'other'] -= span.tdur!;
    totals[stageOf[span.name] ?? 'other'] += span.tdur!;
    open.push(span);
  }
  const perAct = Object.fromEntries(Object.entries(totals).map(([stage, micros]) => [stage, Number((micros / 1000 / per).toFixed(2))]));
  perAct.total = Number((Object.values(totals).reduce((sum, micros) => sum + micros, 0) / 1000 / per).toFixed(2));
  return perAct;
}
