import { useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore, type RefObject } from 'react';
import { CoreError } from '../core/core';
import { renameCharacter } from './characters/renameCharacter';
import { RenameCharacterDialog } from './characters/RenameCharacterDialog';
import { useCheckCommands } from './checks/useCheckCommands';
import { BackupsPanel } from './backups/BackupsPanel';
import { CompareView } from './compare/CompareView';
import { compareWithFile, compareWithNewDraft, compareWithVersion, type CompareParts, type ShownComparison } from './compare/draftComparison';
import { NewDraftDialog, type NewDraftActions } from './compare/NewDraftDialog';
import { useBackups } from './backups/useBackups';
import { useEarlierVersions } from './backups/useEarlierVersions';
import { exportPdf, exportScript, type ScriptExportKind } from './export/scriptExport';
import { raiseNotice } from './feedback/notices';
import { NoticeBar } from './feedback/NoticeBar';
import { ToastView } from './feedback/ToastView';
import { showUndoToast } from './feedback/undoToast';
import { CloseWarningDialog } from './project/CloseWarningDialog';
import { TitlePageDialog } from './project/TitlePageDialog';
import { DropOverlay } from './project/DropOverlay';
import { readingStatus } from './project/reading/readingStatus';
import { openableExtensions } from './project/scriptFile';
import { useFileDrop } from './project/useFileDrop';
import { useOpenedFiles } from './project/useOpenedFiles';
import { readResumeEntry, resumeKey, resumeNoteFor } from './shell/resumeNote';
import { currentDocument } from './shell/scriptFacts';
import { Shell } from './shell/Shell';
import type { ShellCommands } from './shell/shellCommands';
import { requestView } from './shell/signals';
import type { Started } from './startup';
import { preferences } from './preferences';
import { useSettledVersionOf, WorkspaceContext } from './workspaceStore';
import { ScriptView } from '../editor/ScriptView';
import { installViewKeys, setFocusMode, setShowNavigator, setTypewriter, useViewOptions } from '../editor/viewOptions';
import { noDictionaryHint, useSpelling } from '../aids/spelling/spelling';
import { browserStorage } from '../platform/storage';


/** A hidden file field: the chosen file goes to `onFile`, and the same file can be chosen again. */
function FileField({ field, testId, onFile }: { field: RefObject<HTMLInputElement | null>; testId: string; onFile: (file: File) => void }) {
  return (
    <input
      ref={field}
      type="file"
      hidden
      data-testid={testId}
      accept={openableExtensions.join(',')}
      onChange={(event) => {
        const file = event.target.files?.[0];
        event.target.value = '';
        if (file) onFile(file);
      }}
    />
  );
}

/**
 * The window's frame: the notice bar, then the shell (sidebar, one view at a time with the script
 * page, the status bar), the toast, and the dialogs the File commands open.
 */
export function WorkspaceFrame({ started }: { started: Started }) {
  const { project } = started;
  const [titlePageOpen, setTitlePageOpen] = useState(false);
  const [renameOpen, setRenameOpen] = useState(false);
  // Only the caret's block: the menus and the status bar follow it, never each keystroke.
  const [caretBlockId, setCaretBlockId] = useState<string | null>(null);
  const fileInput = useRef<HTMLInputElement>(null);
  const compareInput = useRef<HTMLInputElement>(null);
  const [comparison, setComparison] = useState<ShownComparison | null>(null);
  const closeComparison = useCallback(() => setComparison(null), []);
  const newDraft = useSyncExternalStore(
    (onChange) => project.newDrafts.subscribe(onChange),
    () => project.newDrafts.current,
  );
  const dragging = useFileDrop(project.commands);
  const reading = useSyncExternalStore((onChange) => readingStatus.subscribe(onChange), () => readingStatus.text);
  useOpenedFiles(started.host, project.commands);
  const options = useViewOptions();
  const checks = useCheckCommands(started.store, project.toasts);
  const { whileTyping, speller } = useSpelling(started.spelling);
  const earlierVersions = useEarlierVersions(started);
  const backups = useBackups(started);
  const [backupsOpen, setBackupsOpen] = useState(false);
  useEffect(() => installViewKeys(), []);
  // Where the writer left off, as the workspace opened; picked up once, it has done its work.
  const [resumeNote] = useState(() => resumeNoteFor(readResumeEntry(browserStorage().getItem(resumeKey)), currentDocument(started.store)));
  const pickedUp = useCallback(() => browserStorage().removeItem(resumeKey), []);
  // Stable, so the dialog's Escape handler isn't installed again on every drawing.
  const closeRename = useCallback(() => setRenameOpen(false), []);

  const compareParts = useMemo<CompareParts>(
    () => ({ store: started.store, host: started.host, notify: (text) => raiseNotice(text), show: setComparison }),
    [started],
  );
  const newDraftActions = useMemo<NewDraftActions | null>(() => {
    if (!newDraft) return null;
    const { commands: files, newDrafts } = project;
    return {
      bringIn() {
        newDrafts.dismiss();
        if (files.bringInNewDraft(newDraft)) requestView('script');
      },
      openOnItsOwn() {
        newDrafts.dismiss();
        files.openNewDraftOnItsOwn(newDraft);
        requestView('script');
      },
      // The dialog waits behind the view, for the choice once the writer has seen the changes.
      seeEveryChange: () => setComparison(compareWithNewDraft(started.core, newDraft)),
      notNow: () => newDrafts.dismiss(),
    };
  }, [newDraft, project, started]);

  // Only a project with no production work yet is offered the welcome project.
  const recordsVersion = useSettledVersionOf(started.store, 'production') + useSettledVersionOf(started.store, 'budget');
  const welcomeOffered = useMemo(() => started.store.core.call('production.welcomeOffered', {}), [started.store, recordsVersion]);

  const commands = useMemo<ShellCommands>(() => {
    const files = project.commands;
    const reporting = (run: () => void) => () => {
      try {
        run();
      } catch (error) {
        if (!(error instanceof CoreError)) throw error;
        raiseNotice(error.message);
      }
    };
    const exporting = (kind: ScriptExportKind) => reporting(() => exportScript(started.core, kind));
    const toast: ShellCommands['toast'] = (message, toastOptions) =>
      toastOptions?.undo ? showUndoToast(started.store, project.toasts, message, toastOptions.undo) : project.toasts.show({ message });
    return {
      newDocument: (format) => files.newDocument(format),
      newFromTemplate: (template) => files.newFromTemplate(template),
      openSample: () => files.openSampleScript(),
      welcome: { enabled: welcomeOffered, run: () => files.openWelcome() },
      open: () => fileInput.current?.click(),
      save: () => void files.save(),
      saveCopy: () => files.saveCopy(),
      exportProject: () => files.saveCopy(),
      sprint: { minutes: preferences().sprintMinutes },
      titlePage: () => setTitlePageOpen(true),
      setFormat: (format) => reporting(() => started.store.run('document.setFormat', { format }))(),
      exportFountain: exporting('fountain'),
      exportFdx: exporting('fdx'),
      exportPdf: (watermark?: string) => reporting(() => exportPdf(started.core, 'all', watermark))(),
      exportRevisedPdf: (watermark?: string) => reporting(() => exportPdf(started.core, 'revised', watermark))(),
      exportRevisedPages: reporting(() => exportPdf(started.core, 'revised')),
      toast,
      renameCharacter: () => setRenameOpen(true),
      focusMode: { on: options.focus, toggle: () => setFocusMode(!options.focus) },
      typewriterScrolling: { on: options.typewriter, toggle: () => setTypewriter(!options.typewriter) },
      sceneList: { on: options.showNavigator, toggle: () => setShowNavigator(!options.showNavigator) },
      formatChecks: checks.formatChecks,
      quietChecks: checks.quietChecks,
      showFormatChecks: checks.showFormatChecks,
      formatFixes: checks.formatFixes,
      spellingWhileTyping: {
        on: whileTyping,
        toggle: () => started.spelling.setWhileTyping(!whileTyping),
        unavailable: speller ? undefined : noDictionaryHint,
      },
      earlierVersions,
      compareWithFile: () => compareInput.current?.click(),
      compareWithVersion: earlierVersions ? (id) => void compareWithVersion(compareParts, id) : undefined,
      backups: () => setBackupsOpen(true),
      backUpNow: backups.backUpNow,
    };
  }, [started, project, welcomeOffered, options.focus, options.typewriter, options.showNavigator, checks, whileTyping, speller, earlierVersions, compareParts, backups.backUpNow]);

  return (
    <WorkspaceContext.Provider value={started.store}>
      <div className={options.focus ? 'frame focus-mode' : 'frame'}>
        {/* The focus shield keeps notices off the page while the writer is in focus mode. */}
        {!(options.focus && preferences().shield) && <NoticeBar notices={started.notices} />}
        <Shell
          started={started}
          commands={commands}
          status={{ save: project.status, checks: checks.count, reading: reading ?? undefined }}
          caretBlockId={caretBlockId}
          resumeNote={resumeNote}
          onPickedUp={pickedUp}
          script={(focus) => <ScriptView focus={focus} spelling={started.spelling} onCaretBlock={setCaretBlockId} />}
        />
        <ToastView toasts={project.toasts} />
        {dragging && <DropOverlay />}
        <FileField field={fileInput} testId="open-file" onFile={(file) => void project.commands.open(file)} />
        <FileField field={compareInput} testId="compare-file" onFile={(file) => void compareWithFile(compareParts, file)} />
        <CloseWarningDialog warning={project.closeWarning} commands={project.commands} host={started.host} />
        {newDraft && newDraftActions && !comparison && <NewDraftDialog key={newDraft.fileName} offer={newDraft} actions={newDraftActions} />}
        {comparison && <CompareView shown={comparison} onClose={closeComparison} />}
        {backupsOpen && <BackupsPanel schedule={backups.schedule} onClose={() => setBackupsOpen(false)} />}
        {titlePageOpen && <TitlePageDialog commands={project.commands} onClose={() => setTitlePageOpen(false)} />}
        {renameOpen && (
          <RenameCharacterDialog
            onRename={(oldName, newName) => renameCharacter(started.store, commands.toast!, oldName, newName)}
            onClose={closeRename}
          />
        )}
      </div>
    </WorkspaceContext.Provider>
  );
}
