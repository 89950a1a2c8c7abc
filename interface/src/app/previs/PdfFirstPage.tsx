import { useEffect, useRef, useState } from 'react';
import { drawFirstPdfPage } from '../../platform/pdf/readPdfPages';

/** A PDF's first page drawn by the app's own reader, or a plain sentence when it can't be read. */
export function PdfFirstPage({ bytes, width, label }: { bytes: Uint8Array; width: number; label: string }) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const [failed, setFailed] = useState(false);
  useEffect(() => {
    let gone = false;
    setFailed(false);
    if (canvas.current) drawFirstPdfPage(bytes, canvas.current, width).catch(() => !gone && setFailed(true));
    return () => {
      gone = true;
    };
  }, [bytes, width]);
  if (failed) return <p className="media-preview__quiet">This PDF can't be shown here.</p>;
  return <canvas ref={canvas} className="media-preview__page" style={{ width }} role="img" aria-label={label} data-testid="pdf-page" />;
}
