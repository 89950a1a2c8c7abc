import { useEffect, useState, type RefObject } from 'react';

/** Room kept on either side of a page. */
export const pageGutterPx = 24;

/**
 * The scale a page is drawn at: the writer's zoom, shrunk as far as the room beside the side panes
 * asks so that the page stays whole (never enlarged to fill a wide window).
 */
export function pageScale(roomPx: number, pagePx: number, zoom: number): number {
  const room = roomPx - 2 * pageGutterPx;
  if (pagePx <= 0 || room <= 0) return zoom;
  return zoom * Math.min(1, room / pagePx);
}

/** The inner width of an element, followed as the window or the panes beside it change. */
export function useRoomWidth(room: RefObject<HTMLElement | null>): number {
  const [width, setWidth] = useState(0);
  useEffect(() => {
    const element = room.current;
    if (!element) return;
    const measure = () => setWidth(element.clientWidth);
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    measure();
    return () => observer.disconnect();
  }, [room]);
  return width;
}
