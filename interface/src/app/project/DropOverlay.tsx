/** Over the window while a file is dragged onto it: what dropping it does. */
export function DropOverlay() {
  return (
    <div className="drop-overlay" data-testid="drop-overlay" aria-live="polite">
      <div className="drop-overlay__card">
        <p className="drop-overlay__title">Drop a script to open it</p>
        <p className="drop-overlay__kinds">PDF, Final Draft, Fountain, Word, RTF, Fade In, Highland, Celtx or plain text</p>
      </div>
    </div>
  );
}
