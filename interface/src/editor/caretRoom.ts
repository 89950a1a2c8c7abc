import type { EditorView } from 'prosemirror-view';

// How many lines the caret's line keeps clear of the page area's edges.
const roomLines = 3;

/**
 * Keeps the caret's line a few lines clear of the bars stuck above the page and the hint line below
 * it, which would otherwise cover it as the writer types at the end of the script: the toolkit's
 * scroll margin and threshold follow their heights. Answers the uninstall.
 */
export function keepCaretRoom(view: EditorView, bars: HTMLElement, hint: HTMLElement): () => void {
  let kept = '';
  const measure = () => {
    const line = parseFloat(getComputedStyle(view.dom).lineHeight) || 16;
    const room = {
      top: Math.round(bars.getBoundingClientRect().height + roomLines * line),
      bottom: Math.round(hint.getBoundingClientRect().height + roomLines * line),
      left: 5,
      right: 5,
    };
    // Setting the props redraws the page: only when the room changed.
    const key = JSON.stringify(room);
    if (key === kept) return;
    kept = key;
    view.setProps({ scrollMargin: room, scrollThreshold: room });
  };
  measure();
  const observer = new ResizeObserver(measure);
  observer.observe(bars);
  observer.observe(hint);
  return () => observer.disconnect();
}
