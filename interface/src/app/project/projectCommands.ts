import { CoreError, type TitlePageFields } from '../../core/core';
import type { ScriptDocument } from '../../core/scriptTypes';
import type { OfferDownload } from '../../platform/download';
import type { Host } from '../../platform/host';
import type { Toasts } from '../feedback/toasts';
import { showUndoToast } from '../feedback/undoToast';
import type { WorkspaceStore } from '../workspaceStore';
import { projectText, type Autosave } from './autosave';
import * as messages from './messages';
import type { LaterEntry, PlanningParts, Previs } from './planningParts';

/** The largest file that is opened, project or script: 50 MiB. */
export const maxOpenBytes = 52_428_800;

/** A file to open, as the file chooser or a drop hands it over. */
export interface OpenableFile {
  readonly name: string;
  readonly size: number;
  arrayBuffer(): Promise<ArrayBuffer>;
}

export interface ProjectCommandParts {
  store: WorkspaceStore;
  planning: PlanningParts;
  autosave: Autosave;
  host: Host;
  toasts: Toasts;
  notify: (text: string) => void;
  clearNotice: () => void;
  download: OfferDownload;
}

type ScriptReader = { kind: 'Fountain' | 'Final Draft'; reader: 'fountain' | 'fdx' };

/**
 * The File commands of the project: New, New from Template, Open, Save, Save a Copy and the title
 * page. Each replaces what it replaces in one step the writer can undo, and says what it did.
 */
export class ProjectCommands {
  readonly #parts: ProjectCommandParts;

  constructor(parts: ProjectCommandParts) {
    this.#parts = parts;
  }

  /** Undoes the last step of the script; the editor catches up through its delta. */
  undoLastStep(): void {
    this.#parts.store.run('workspace.undo', { delta: false });
  }

  #toastWithUndo(message: string): void {
    showUndoToast(this.#parts.store, this.#parts.toasts, message, () => this.undoLastStep());
  }

  // Opening the script already open records no step, and an Undo would take back an older one.
  #toastForOpened(opened: { unchanged?: true }, message: string): void {
    if (opened.unchanged) this.#parts.toasts.show({ message });
    else this.#toastWithUndo(message);
  }

  /** New > (a format): the blank document of that format. */
  newDocument(format: string): void {
    const { store } = this.#parts;
    const name = store.core.call('formats.list', {}).find((entry) => entry.id === format)?.name ?? format;
    store.run('document.new', { format });
    this.#toastWithUndo(messages.startedNew(name));
  }

  /** New from Template > (a template). */
  newFromTemplate(template: string): void {
    const { store } = this.#parts;
    const name = store.core.call('templates.list', {}).find((entry) => entry.id === template)?.name ?? template;
    store.run('document.newFromTemplate', { template });
    this.#toastWithUndo(messages.startedFromTemplate(name));
  }

  /** New from Template > "The Sample Script". */
  openSampleScript(): void {
    const { store } = this.#parts;
    const sample = store.core.call('fountain.readSampleScript', {});
    this.#toastForOpened(store.run('document.open', { text: JSON.stringify(sample) }), messages.openedSample);
  }

  /** Save: the script's entry at once and, inside the desktop app, the project file. */
  async save(): Promise<void> {
    const { autosave, host, toasts, notify } = this.#parts;
    autosave.writeDraft();
    if (!host.inside) {
      toasts.show({ message: messages.savedInBrowser });
      return;
    }
    // A desktop without a keychain: the entry just written is the copy on disk.
    if (autosave.entryMode === 'plain') {
      toasts.show({ message: messages.saved });
      return;
    }
    if (await autosave.saveProject('save')) toasts.show({ message: messages.saved });
    else notify(messages.saveFailed);
  }

  /** Save a Copy of the Project: the project text as a download named after the script's title. */
  saveCopy(): void {
    const { store, planning, download, autosave } = this.#parts;
    const title = store.core.call('document.get', {}).document.titlePage.title;
    const fileName = store.core.call('project.downloadName', { title: typeof title === 'string' ? title : '' });
    download(`${fileName}.quillane`, 'application/json', projectText(store, planning));
    autosave.copied();
  }

  /** Replaces the title page from the dialog's fields; keystrokes of the dialog undo together. */
  setTitlePage(fields: TitlePageFields): void {
    this.#parts.store.run('document.setTitlePage', { ...fields, groupKey: 'title-page' });
  }

  /**
   * Opens a project file, or a Fountain or Final Draft script. Nothing changes when it is refused;
   * the reason is shown in the notice bar.
   */
  async open(file: OpenableFile): Promise<void> {
    const { notify } = this.#parts;
    const lower = file.name.toLowerCase();
    const reader = scriptReader(lower);
    if (file.size > maxOpenBytes) {
      notify(messages.couldNotOpen(file.name, messages.fileTooLarge));
      return;
    }
    if (!lower.endsWith('.quillane') && !reader) {
      notify(messages.couldNotOpenUnreadable(file.name));
      return;
    }
    let text: string;
    try {
      text = new TextDecoder().decode(await file.arrayBuffer());
    } catch {
      notify(messages.couldNotOpenUnreadable(file.name));
      return;
    }
    try {
      if (reader) this.#openScript(file.name, text, reader);
      else this.#openProject(file.name, text);
    } catch (reason) {
      // The core's sentences already name the file; anything else gets the general one.
      notify(reason instanceof CoreError ? reason.message : messages.couldNotOpenUnreadable(file.name));
    }
  }

  #openProject(fileName: string, text: string): void {
    const { store, planning, clearNotice } = this.#parts;
    const opened = store.run('project.open', { text, fileName });
    // The script and both records are the workspace's now; the other parts are the window's.
    planning.set('previs', opened.previs as Previs);
    if (opened.later !== undefined) planning.set('later', opened.later as LaterEntry[]);
    clearNotice();
    this.#toastWithUndo(messages.opened(fileName));
  }

  #openScript(fileName: string, text: string, reader: ScriptReader): void {
    const { store, clearNotice } = this.#parts;
    let document: ScriptDocument;
    try {
      document = this.#readScript(reader, text, fileName);
    } catch (reason) {
      if (reason instanceof CoreError && !reason.message.startsWith(`Could not open ${fileName}`)) {
        throw new CoreError(messages.couldNotOpen(fileName, reason.message));
      }
      throw reason;
    }
    // Leaving a commercial changes the editor itself, which follows the settled script: that settles at once.
    const pageFirst = store.query('document', 'document.getFormat', {}).kind !== 'av';
    let opened: { document: ScriptDocument; unchanged?: true };
    try {
      opened = store.core.call('document.open', { text: JSON.stringify(document) });
    } catch (reason) {
      throw reason instanceof CoreError ? new CoreError(messages.couldNotOpen(fileName, reason.message)) : reason;
    } finally {
      store.refresh({ pageFirst });
    }
    const scenes = opened.document.blocks.filter((block) => block.type === 'scene_heading').length;
    clearNotice();
    this.#toastForOpened(opened, messages.openedScript(fileName, reader.kind, scenes));
  }

  #readScript({ reader }: ScriptReader, text: string, fileName: string): ScriptDocument {
    const { store } = this.#parts;
    const format = importFormat(store.query('document', 'document.getFormat', {}).format);
    return reader === 'fountain'
      ? store.core.call('fountain.read', { text, fileName, format })
      : store.core.call('fdx.read', { text, format });
  }
}

// An imported script takes the open document's format, but a two-column commercial has no place for
// screenplay elements.
function importFormat(format: string): string {
  return format === 'commercial' ? 'feature' : format;
}

// FIXME: the other kinds of script (PDF, Word, RTF, plain text and other programs' files) come
// with their import; until then they get the general sentence.
function scriptReader(lowerName: string): ScriptReader | null {
  if (lowerName.endsWith('.fountain') || lowerName.endsWith('.spmd')) return { kind: 'Fountain', reader: 'fountain' };
  if (lowerName.endsWith('.fdx') || lowerName.endsWith('.fdxt')) return { kind: 'Final Draft', reader: 'fdx' };
  return null;
}
