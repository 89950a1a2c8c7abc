import type { Core } from '../../core/core';
import { offerDownload } from '../../platform/download';

export type ScriptExportKind = 'fountain' | 'fdx';

/** Exports the open script as Fountain or Final Draft, named by its title; throws the core's sentence when refused. */
export function exportScript(core: Core, kind: ScriptExportKind): string {
  const file = core.call('export.scriptFile', { kind });
  offerDownload(file.name, file.mediaType, file.text);
  return file.name;
}

/** Exports the script's pages as PDF: all of them, or only those of the open revision; a watermark when one is given. */
export function exportPdf(core: Core, pages: 'all' | 'revised', watermark = ''): string {
  const mark = watermark.trim();
  const { result, bytes } = core.callBytes('pdf.writeScript', mark ? { pages, watermark: mark } : { pages }, new Uint8Array());
  offerDownload(result.fileName, 'application/pdf', bytes);
  return result.fileName;
}
