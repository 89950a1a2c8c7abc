import type { Core } from '../../core/core';
import { offerDownload } from '../../platform/download';

export type ScriptExportKind = 'fountain' | 'fdx';

/** Exports the open script as Fountain or Final Draft, named by its title; throws the core's sentence when refused. */
export function exportScript(core: Core, kind: ScriptExportKind): string {
  const file = core.call('export.scriptFile', { kind });
  offerDownload(file.name, file.mediaType, file.text);
  return file.name;
}
