import { useLayoutEffect, useRef, type ReactNode } from 'react';
import { pageScale } from './pageScale';

/**
 * Draws a page that grows as the writer types at the scale the room allows. A transform, not CSS
 * zoom: WebKitGTK keeps the old zoom, under which the geometry a script reads no longer matches where
 * the mouse lands, so clicks and selections on the page would miss; a transform keeps them exact in
 * Chromium and WebKitGTK alike. The box around takes the page's scaled size, so the scroll bars
 * follow what is seen.
 */
export function PageScaler({ zoom, children }: { zoom: number; children: ReactNode }) {
  const box = useRef<HTMLDivElement>(null);
  const page = useRef<HTMLDivElement>(null);

  // Set on the elements themselves: the page's height changes with the typing, never worth a render.
  useLayoutEffect(() => {
    const outer = box.current;
    const inner = page.current;
    const room = outer?.parentElement;
    if (!outer || !inner || !room) return;
    const fit = () => {
      const scale = pageScale(room.clientWidth, inner.offsetWidth, zoom);
      inner.style.transform = scale === 1 ? '' : `scale(${scale})`;
      outer.style.width = `${inner.offsetWidth * scale}px`;
      outer.style.height = `${inner.offsetHeight * scale}px`;
      outer.dataset.scale = String(scale);
    };
    const observer = new ResizeObserver(fit);
    observer.observe(room);
    observer.observe(inner);
    fit();
    return () => observer.disconnect();
  }, [zoom]);

  return (
    <div className="page-scaler" ref={box} data-testid="page-scaler">
      <div className="page-scaler__page" ref={page}>
        {children}
      </div>
    </div>
  );
}
