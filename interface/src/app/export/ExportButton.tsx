import { useCallback, useRef, useState } from 'react';
import { usePopupClose } from '../shell/usePopupClose';

export interface ExportChoices {
  /** The open revision's colour name; null when no revision is open. */
  colourName: string | null;
  /** Final Draft files hold screenplays only. */
  fdx: boolean;
  pdf?(watermark: string): void;
  revisedPdf?(watermark: string): void;
  exportFdx?(): void;
  exportFountain?(): void;
  /** Chooses another draft to compare this one with. */
  compareWithFile?(): void;
  /** Chooses a script or project to open in place of this one. */
  openFile?(): void;
}

/**
 * The export panel: the script as a PDF (with an optional watermark), a Final Draft file or Fountain
 * text, comparing it with another draft, and opening another script.
 */
export function ExportButton({ choices }: { choices: ExportChoices }) {
  // Fixed where the button is: the sidebar scrolls and would clip a panel placed inside it.
  const [at, setAt] = useState<{ top: number; left: number } | null>(null);
  // Kept while the app runs, so a second copy for the same reader needs no retyping.
  const [watermark, setWatermark] = useState('');
  const box = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setAt(null), []);
  usePopupClose(box, at !== null, close);
  const run = (action: (() => void) | undefined) => () => {
    close();
    action?.();
  };
  const mark = watermark.trim();
  const { colourName, pdf, revisedPdf, exportFdx, exportFountain, compareWithFile, openFile } = choices;

  return (
    <div className="export-button" ref={box}>
      <button
        type="button"
        aria-expanded={at !== null}
        data-testid="export-button"
        onClick={(event) => {
          const rect = event.currentTarget.getBoundingClientRect();
          setAt(at ? null : { top: rect.bottom + 4, left: rect.left });
        }}
      >
        Export
      </button>
      {at && (
        <div className="export-panel" style={at} role="dialog" aria-label="Export" data-testid="export-panel">
          <label className="export-panel__field">
            Watermark (optional)
            <input type="text" value={watermark} placeholder="e.g. COPY FOR J. SMITH" onChange={(event) => setWatermark(event.target.value)} />
          </label>
          <button type="button" disabled={!pdf} title="Every page, with the title page" onClick={run(pdf && (() => pdf(mark)))}>
            PDF
          </button>
          <button
            type="button"
            disabled={!revisedPdf || !colourName}
            title="Only the pages carrying the current revision color"
            onClick={run(revisedPdf && (() => revisedPdf(mark)))}
          >
            {colourName ? `PDF, ${colourName} pages only` : 'PDF, revised pages only'}
          </button>
          <button
            type="button"
            disabled={!exportFdx || !choices.fdx}
            title={choices.fdx ? 'Final Draft, with scene numbers and revision marks' : 'Final Draft files hold screenplays only'}
            onClick={run(exportFdx)}
          >
            Final Draft (.fdx)
          </button>
          <button type="button" disabled={!exportFountain} title="Fountain plain-text screenplay" onClick={run(exportFountain)}>
            Fountain
          </button>
          <button type="button" disabled={!compareWithFile} onClick={run(compareWithFile)}>
            Compare with another draft…
          </button>
          <button type="button" disabled={!openFile} title="PDF, Final Draft, Word, Fountain…" onClick={run(openFile)}>
            Open or import…
          </button>
        </div>
      )}
    </div>
  );
}
