import { CoreError, type TitlePageFields } from '../../core/core';
import type { OfferDownload } from '../../platform/download';
import type { Host } from '../../platform/host';
import * as compareMessages from '../compare/messages';
import { newDraftPreview, type NewDraftOffer, type NewDraftOffers } from '../compare/newDraft';
import type { Toasts } from '../feedback/toasts';
import { showUndoToast } from '../feedback/undoToast';
import type { WorkspaceStore } from '../workspaceStore';
import { localDate } from '../localDate';
import { projectText, type Autosave } from './autosave';
import * as messages from './messages';
import type { LaterEntry, PlanningParts, Previs } from './planningParts';
import { ReadingSuperseded } from './reading/scriptReader';
import { describedKind, fileFailure, fileText, isProjectFile, readScriptFile, ScriptFileError, stopReading, type OpenableFile, type ReadScript } from './scriptFile';

export { maxOpenBytes, type OpenableFile } from './scriptFile';

export interface ProjectCommandParts {
  store: WorkspaceStore;
  planning: PlanningParts;
  autosave: Autosave;
  host: Host;
  toasts: Toasts;
  notify: (text: string) => void;
  clearNotice: () => void;
  download: OfferDownload;
  /** Where a script that looks like a new draft of the open one waits for the writer's choice. */
  newDrafts?: NewDraftOffers;
}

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

  /**
   * New from Template > "The Welcome Project": the sample script with its schedule, call sheet and
   * budget, dated from the Monday after today (the local date), in place of the script and both
   * records as one step. Answers whether it opened.
   */
  openWelcome(now = new Date()): boolean {
    const { store, toasts, notify } = this.#parts;
    try {
      const opened = store.run('production.openWelcome', { today: localDate(now) });
      toasts.show({ message: opened.toast });
      return true;
    } catch (reason) {
      if (!(reason instanceof CoreError)) throw reason;
      notify(reason.message);
      return false;
    }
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
   * Opens a project file, or a script file through the script reader. A script that looks like a new
   * draft of a project with production work is offered to be brought in instead. Nothing changes when
   * it is refused; the reason is shown in the notice bar.
   */
  async open(file: OpenableFile): Promise<void> {
    const { notify, store } = this.#parts;
    if (isProjectFile(file.name)) {
      stopReading();
      let text: string;
      try {
        text = await fileText(file);
      } catch (reason) {
        notify(fileFailure(file.name, reason, 'open'));
        return;
      }
      try {
        this.#openProject(file.name, text);
      } catch (reason) {
        // The core's sentences already name the file; anything else gets the general one.
        notify(reason instanceof CoreError ? reason.message : messages.couldNotOpenUnreadable(file.name));
      }
      return;
    }
    let read: ReadScript;
    try {
      read = await readScriptFile(store.core, file);
    } catch (reason) {
      // A file asked for since is the one the writer wants; this one's outcome no longer matters.
      if (reason instanceof ReadingSuperseded) return;
      notify(fileFailure(file.name, reason, 'open'));
      return;
    }
    try {
      this.#openScript(file.name, read);
    } catch (reason) {
      notify(fileFailure(file.name, reason instanceof CoreError ? new ScriptFileError(reason.message) : reason, 'open'));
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

  #openScript(fileName: string, read: ReadScript): void {
    const { store, clearNotice, newDrafts } = this.#parts;
    const preview = newDrafts ? newDraftPreview(store.core, read.document) : null;
    if (newDrafts && preview) {
      clearNotice();
      newDrafts.show({ fileName, kind: describedKind(read), document: read.document, preview });
      return;
    }
    // Leaving a commercial changes the editor itself, which follows the settled script: that settles at once.
    const pageFirst = store.query('document', 'document.getFormat', {}).kind !== 'av';
    let opened;
    try {
      opened = store.core.call('document.open', { text: JSON.stringify(read.document) });
    } finally {
      store.refresh({ pageFirst });
    }
    clearNotice();
    this.#toastForOpened(opened, read.notice);
  }

  /**
   * "Bring it in and keep the breakdown": the merged draft and production record replace the open
   * ones as one step, which the toast's Undo takes back. False when it was refused (said in the notice).
   */
  bringInNewDraft(offer: NewDraftOffer): boolean {
    const { store, notify, clearNotice } = this.#parts;
    let brought: unknown;
    try {
      brought = store.run('compare.bringInNewDraft', { document: offer.document });
    } catch (reason) {
      if (!(reason instanceof CoreError)) throw reason;
      notify(messages.couldNotOpen(offer.fileName, reason.message));
      return false;
    }
    // Either draft without scenes: the offer was never made for such a pair, so nothing was brought.
    if (!brought) return false;
    clearNotice();
    this.#toastWithUndo(compareMessages.broughtIn(offer.fileName));
    return true;
  }

  /** "Open it on its own": the new draft replaces the open script without merging. */
  openNewDraftOnItsOwn(offer: NewDraftOffer): void {
    const { store, clearNotice } = this.#parts;
    const opened = store.run('document.open', { text: JSON.stringify(offer.document) });
    clearNotice();
    this.#toastForOpened(opened, compareMessages.openedOnItsOwn(offer.fileName));
  }
}
