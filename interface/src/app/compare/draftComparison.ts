import { CoreError, type Core } from '../../core/core';
import type { Comparison } from '../../core/compareTypes';
import type { ScriptDocument } from '../../core/scriptTypes';
import type { Host } from '../../platform/host';
import { versionLabel, versionNotOpened, versionStamp } from '../backups/earlierVersions';
import { projectName } from '../project/autosave';
import * as projectMessages from '../project/messages';
import { ReadingSuperseded } from '../project/reading/scriptReader';
import { fileFailure, fileText, isProjectFile, readScriptFile, ScriptFileError, type OpenableFile } from '../project/scriptFile';
import type { WorkspaceStore } from '../workspaceStore';
import * as messages from './messages';
import type { NewDraftOffer } from './newDraft';

/** A comparison as the compare view shows it, with the names of its two drafts. */
export interface ShownComparison {
  comparison: Comparison;
  earlier: string;
  later: string;
}

export interface CompareParts {
  store: WorkspaceStore;
  host: Host;
  notify(text: string): void;
  show(shown: ShownComparison): void;
}

/**
 * The document of a file to compare with: a project file's script through the project reader, any
 * other file through the script reader. Refused with a `ScriptFileError`.
 */
export async function readComparedDraft(core: Core, file: OpenableFile): Promise<ScriptDocument> {
  if (!isProjectFile(file.name)) return (await readScriptFile(core, file)).document;
  const text = await fileText(file);
  try {
    return core.call('project.read', { text, fileName: file.name }).document;
  } catch (reason) {
    if (!(reason instanceof CoreError)) throw reason;
    // The project reader words its refusal for opening; the reason inside is what comparing shows.
    if (reason.message === projectMessages.couldNotOpenUnreadable(file.name)) throw new ScriptFileError(null);
    const prefix = projectMessages.couldNotOpen(file.name, '');
    throw new ScriptFileError(reason.message.startsWith(prefix) ? reason.message.slice(prefix.length) : reason.message);
  }
}

/** Compare Drafts › "With a File…": the file as the earlier draft, this draft as the later. */
export async function compareWithFile(parts: CompareParts, file: OpenableFile): Promise<void> {
  let earlier: ScriptDocument;
  try {
    earlier = await readComparedDraft(parts.store.core, file);
  } catch (reason) {
    if (reason instanceof ReadingSuperseded) return;
    parts.notify(fileFailure(file.name, reason, 'compare'));
    return;
  }
  const comparison = parts.store.core.call('compare.drafts', { earlier });
  parts.show({ comparison, earlier: file.name, later: messages.thisDraft });
}

/** Compare Drafts › "With {date}": a version the host keeps as the earlier draft, this draft as the later. */
export async function compareWithVersion(parts: CompareParts, fileName: string): Promise<void> {
  const { host, store } = parts;
  let earlier: ScriptDocument;
  try {
    const text = await host.invoke<string>('load_backup', { name: projectName(store), file: fileName });
    earlier = store.core.call('project.read', { text, fileName }).document;
  } catch {
    parts.notify(versionNotOpened);
    return;
  }
  const stamp = versionStamp(fileName);
  const comparison = store.core.call('compare.drafts', { earlier });
  parts.show({ comparison, earlier: messages.versionFrom(stamp === null ? fileName : versionLabel(stamp)), later: messages.thisDraft });
}

/** The new-draft dialog's "See every change": from the open draft to the file being opened. */
export function compareWithNewDraft(core: Core, offer: NewDraftOffer): ShownComparison {
  const comparison = core.call('compare.drafts', { later: offer.document });
  return { comparison, earlier: messages.draftYouHaveNow, later: offer.fileName };
}
