import type { MediaEntry } from '../../core/postTypes';
import { offerDownload } from '../../platform/download';
import { PdfFirstPage } from './PdfFirstPage';
import type { PrevisBoard } from './previsBoard';
import { useStoredFile } from './useStoredFile';

// Downloads never take the stored type: the web view must not decide to show the file itself.
const neutralType = 'application/octet-stream';

/** A file's preview by kind, drawn only in ways that can't run it: image, player, PDF page or download. */
export function MediaPreview({ board, entry }: { board: PrevisBoard; entry: MediaEntry }) {
  const file = useStoredFile(board, entry);
  if (file.kind === 'loading') return <div className="media-preview media-preview--loading" aria-busy="true" />;
  if (file.kind === 'missing') return <p className="media-preview media-preview__quiet">Not on this device</p>;
  const download = () => offerDownload(board.downloadName(entry), neutralType, file.bytes);
  return (
    <div className="media-preview" data-preview={file.kind}>
      {file.kind === 'image' && file.url && <img src={file.url} alt={entry.name} />}
      {file.kind === 'video' && file.url && <video src={file.url} controls preload="metadata" aria-label={entry.name} />}
      {file.kind === 'audio' && file.url && <audio src={file.url} controls preload="metadata" aria-label={entry.name} />}
      {file.kind === 'pdf' && (
        <>
          <PdfFirstPage bytes={file.bytes} width={220} label={`First page of ${entry.name}`} />
          <button type="button" className="link-button" title="Saves it to your Downloads folder to open in your PDF reader" onClick={download}>
            Open PDF
          </button>
        </>
      )}
      {file.kind === 'download' && (
        <button type="button" className="link-button" onClick={download}>
          {entry.kind === 'model' ? '3D file' : 'File'} · download
        </button>
      )}
    </div>
  );
}
