import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import type { Started } from '../startup';
import { StatusBar } from '../StatusBar';
import { useSettledVersion } from '../workspaceStore';
import { acceleratorOf } from './accelerators';
import { BreathingBreak } from './BreathingBreak';
import { browserShortcutPath, historyShortcutPath } from './browserShortcuts';
import { fieldWithOwnUndo, undoInField } from './fieldUndo';
import { applyLight, storedLight, storeLight, type Light } from './light';
import { runPath, type Menu } from './menuModel';
import { buildMenus, type ShellActions } from './menus';
import { MenuBar } from './MenuBar';
import { NativeMenu } from './nativeMenu';
import { NotBuiltPanel } from './NotBuiltPanel';
import { Palette } from './Palette';
import { paletteEntries, type PaletteAction } from './palette';
import { ReturnGreeting, type ResumeNote } from './ReturnGreeting';
import { outOfSceneSuffixes, revisionCommands } from './revisionCommands';
import { currentDocument, currentFormat, pageOfBlock, paletteCharacters, paletteScenes, wordCount } from './scriptFacts';
import type { ShellCommands, ShellStatus } from './shellCommands';
import { ShortcutMemory } from './shortcutMemory';
import { ShortcutsSheet } from './ShortcutsSheet';
import { ViewOptionsSheet } from './ViewOptionsSheet';
import { raiseNotice } from '../feedback/notices';
import { onMac, shortcutText } from '../../platform/shortcutText';
import { CheckPanel } from '../checks/CheckPanel';
import type { ExportChoices } from '../export/ExportButton';
import { preferences, setPreferences, usePreferences } from '../preferences';
import { sendEditorCommand, showViewEvent } from './signals';
import { Sidebar } from './Sidebar';
import './shell.css';
import { offeredViews, shownView, type ViewId } from './views';
import { DialogueView } from '../../views/dialogue/DialogueView';
import { PageView } from '../../views/pages/PageView';
import { BreakdownView } from '../../views/breakdown/BreakdownView';
import { StripboardView } from '../../views/stripboard/StripboardView';
import { PeopleView } from '../../views/people/PeopleView';
import { CastingView } from '../../views/casting/CastingView';
import { LocationsView } from '../../views/locations/LocationsView';
import { CallSheetsView } from '../../views/callsheets/CallSheetsView';
import { BudgetView } from '../../views/budget/BudgetView';
import { ShotListView } from '../../views/shots/ShotListView';
import { OnSetView } from '../../views/onset/OnSetView';
import { GearView } from '../../views/gear/GearView';
import { PaperworkView } from '../../views/paperwork/PaperworkView';
import { StoryboardsView } from '../../views/storyboards/StoryboardsView';
import { PrevisView } from '../../views/previs/PrevisView';
import { PostView } from '../../views/post/PostView';

/** A request to show the script at a block; a new serial asks again for the same block. */
export interface FocusRequest {
  blockId: string;
  serial: number;
}

export interface ShellProps {
  started: Started;
  /** The script view: the page the editor draws into, told which block to show. */
  script: (focus: FocusRequest | null) => ReactNode;
  commands?: ShellCommands;
  status?: ShellStatus;
  /** The block holding the editor's caret. */
  caretBlockId?: string | null;
  resumeNote?: ResumeNote | null;
  /** The writer took up the greeting's offer to go back to where they were. */
  onPickedUp?(): void;
}

const viewKey = 'quillane.view';
// The views that show the script, beside which the format check may sit.
const scriptViews = new Set<ViewId>(['script', 'dialogue', 'pages']);
// The editor is drawn a moment after the script view is switched to.
const editorMountDelayMs = 60;

function readStored(key: string): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

function writeStored(key: string, value: string): void {
  try {
    localStorage.setItem(key, value);
  } catch {
    // Storage refused (a private window): the choice lasts for this session.
  }
}

/** The application shell: sidebar, one view at a time, the menus with their shortcuts, the palette. */
export function Shell({ started, script, commands: given = {}, status = {}, caretBlockId = null, resumeNote = null, onPickedUp }: ShellProps) {
  const { store, host } = started;
  const version = useSettledVersion('document');
  // A change of the records is a step to undo too, so the Edit menu follows them as well.
  const recordsVersion = useSettledVersion('production') + useSettledVersion('budget');
  const [requested, setRequested] = useState<string | null>(() => readStored(viewKey));
  const [paletteOpen, setPaletteOpen] = useState(false);
  const [sheetOpen, setSheetOpen] = useState(false);
  const [viewOptionsOpen, setViewOptionsOpen] = useState(false);
  const [breathing, setBreathing] = useState(false);
  const [light, setLight] = useState<Light>(() => storedLight());
  const { zoom } = usePreferences();
  const [focus, setFocus] = useState<FocusRequest | null>(null);
  // The note may arrive after the first drawing; once answered, the greeting stays away.
  const [greeted, setGreeted] = useState(false);
  const [now, setNow] = useState(() => Date.now());

  useEffect(() => applyLight(light), [light]);
  useEffect(() => {
    const timer = window.setInterval(() => setNow(Date.now()), 30_000);
    return () => window.clearInterval(timer);
  }, []);

  const document = currentDocument(store);
  const format = currentFormat(store);
  const offered = offeredViews(format.kind);
  const shown = shownView(requested, format.kind);
  const shownRef = useRef(shown);
  shownRef.current = shown;

  const showView = useCallback((id: ViewId) => {
    setRequested(id);
    writeStored(viewKey, id);
  }, []);
  useEffect(() => {
    const onRequest = (event: Event) => {
      const id = (event as CustomEvent<unknown>).detail;
      if (typeof id === 'string' && offeredViews(currentFormat(store).kind).includes(id as ViewId)) showView(id as ViewId);
    };
    window.addEventListener(showViewEvent, onRequest);
    return () => window.removeEventListener(showViewEvent, onRequest);
  }, [store, showView]);

  // The view options are the shell's own sheet unless the frame brings another. A new script, a
  // template and the sample land on the script view.
  const commands = useMemo<ShellCommands>(() => {
    const thenScript = <A extends unknown[]>(run: ((...args: A) => void) | undefined) =>
      run &&
      ((...args: A) => {
        run(...args);
        showView('script');
      });
    return {
      viewOptions: () => setViewOptionsOpen(true),
      ...given,
      newDocument: thenScript(given.newDocument),
      newFromTemplate: thenScript(given.newFromTemplate),
      openSample: thenScript(given.openSample),
      welcome: given.welcome && {
        enabled: given.welcome.enabled,
        run: () => {
          const opened = given.welcome!.run();
          if (opened) showView('stripboard');
          return opened;
        },
      },
    };
  }, [given, showView]);

  const showBlock = useCallback((blockId: string) => {
    showView('script');
    setFocus((previous) => ({ blockId, serial: (previous?.serial ?? 0) + 1 }));
  }, [showView]);

  const actions: ShellActions = useMemo(() => {
    // A field outside the script keeps its own undo; on the page the editor undoes, so that it shows
    // the document the core went back to.
    const historyStep = (step: 'undo' | 'redo') => {
      if (undoInField(step)) return;
      if (shownRef.current === 'script') sendEditorCommand(step);
      else store.run(step === 'undo' ? 'workspace.undo' : 'workspace.redo', { delta: false });
    };
    // Out of lettered scene numbers the script stays as it was, and nothing more is said.
    const quietWhenOutOfNumbers = (work: () => unknown) => () => {
      try {
        work();
      } catch (reason) {
        if (reason instanceof Error && reason.message === outOfSceneSuffixes) return;
        raiseNotice(reason instanceof Error ? reason.message : String(reason));
      }
    };
    const revisions = revisionCommands(store, commands.toast);
    const guarded = (work: () => unknown) => () => {
      try {
        work();
      } catch (reason) {
        raiseNotice(reason instanceof Error ? reason.message : String(reason));
      }
    };
    return {
      showView,
      editor(cmd, fields) {
        if (shownRef.current === 'script') {
          sendEditorCommand(cmd, fields);
          return;
        }
        showView('script');
        window.setTimeout(() => sendEditorCommand(cmd, fields), editorMountDelayMs);
      },
      undo: () => historyStep('undo'),
      redo: () => historyStep('redo'),
      openPalette: () => setPaletteOpen(true),
      togglePalette: () => setPaletteOpen((open) => !open),
      showShortcuts: () => setSheetOpen(true),
      takeABreath: () => setBreathing(true),
      setLight(next) {
        setLight(next);
        storeLight(next);
      },
      zoom(step) {
        const current = preferences().zoom;
        const next = step === 'actual' ? 1 : Math.round((current + (step === 'in' ? 0.1 : -0.1)) * 10) / 10;
        setPreferences({ zoom: Math.min(2, Math.max(0.6, next)) });
      },
      numberScenes: guarded(revisions.numberScenes),
      renumberScenes: quietWhenOutOfNumbers(revisions.renumberScenes),
      omitScene: (id) => guarded(() => revisions.omitScene(id))(),
      lockOrUnlockPages: quietWhenOutOfNumbers(revisions.lockOrUnlockPages),
      startRevision: guarded(revisions.startRevision),
      clearRevisionMarks: guarded(revisions.clearRevisionMarks),
    };
  }, [store, commands.toast, showView]);

  // The document's settled version stands for everything these queries read.
  const revisions = useMemo(
    () => store.settledQuery('document', 'revisions.menu', caretBlockId ? { caretBlockId } : {}),
    [store, version, caretBlockId],
  );
  const hasCharacters = useMemo(() => store.settledQuery('document', 'characters.listNames', {}).length > 0, [store, version]);

  const openColourName = useMemo(
    () => store.settledQuery('document', 'revisions.colours', {}).find((colour) => colour.id === revisions.openColour)?.name ?? null,
    [store, version, revisions],
  );
  const menus: Menu[] = useMemo(() => {
    const history = store.core.call('workspace.history', {});
    return buildMenus({
      inside: host.inside,
      formats: store.settledQuery('document', 'formats.list', {}),
      templates: store.settledQuery('document', 'templates.list', {}),
      format,
      shown,
      revisions,
      hasCharacters,
      openColourName,
      canUndo: history.canUndo,
      canRedo: history.canRedo,
      light,
      zoom,
      commands,
      actions,
    });
    // The document's version stands for everything the queries read.
  }, [store, host, version, recordsVersion, format, shown, revisions, hasCharacters, openColourName, light, zoom, commands, actions]);
  const exportChoices = useMemo<ExportChoices>(() => ({
    colourName: openColourName,
    fdx: format.kind === 'screen',
    pdf: commands.exportPdf,
    revisedPdf: commands.exportRevisedPdf,
    exportFdx: commands.exportFdx,
    exportFountain: commands.exportFountain,
    compareWithFile: commands.compareWithFile,
    openFile: commands.open,
  }), [openColourName, format.kind, commands]);
  const revisionsButton = useMemo(() => {
    const menu = menus.find((entry) => entry.label === 'Revisions');
    return menu && { state: revisions, menu };
  }, [menus, revisions]);
  const menusRef = useRef(menus);
  menusRef.current = menus;

  // Inside the host: the native bar follows the model, and its choices come back by path.
  const memory = useMemo(() => new ShortcutMemory(), []);
  const native = useMemo(() => (host.inside ? new NativeMenu(host, onMac) : null), [host]);
  useEffect(() => native?.update(menus), [native, menus]);
  useEffect(() => {
    if (!host.inside) return;
    let unlisten: (() => Promise<void>) | null = null;
    let gone = false;
    host
      .listen<{ path: string; accelerator?: string | null }>('quillane:menu', ({ path, accelerator }) => {
        if (memory.isEcho(accelerator, performance.now())) return;
        runPath(menusRef.current, path);
      })
      .then((stop) => {
        if (gone) void stop();
        else unlisten = stop;
      }, (reason: unknown) => console.error('The menu choices could not be followed:', reason));
    return () => {
      gone = true;
      void unlisten?.();
    };
  }, [host, memory]);

  // Every press with Cmd or Ctrl is noted before anything handles it; after everyone else has had it,
  // the shell handles the few shortcuts that have no native menu to run them.
  const tableReadOpen = commands.tableRead?.open ?? false;
  useEffect(() => {
    const note = (event: KeyboardEvent) => {
      const accelerator = acceleratorOf(event);
      if (accelerator) memory.record(accelerator, performance.now(), () => event.defaultPrevented);
    };
    const handle = (event: KeyboardEvent) => {
      if (event.defaultPrevented || (!event.ctrlKey && !event.metaKey)) return;
      if (event.code === 'KeyK' && !event.shiftKey && !event.altKey) {
        event.preventDefault();
        setPaletteOpen((open) => !open);
        return;
      }
      // The editor has had its undo keys already. Inside the host the native menu takes Ctrl+Z and
      // Ctrl+Shift+Z before the page sees them, and leaves Ctrl+Y to the page.
      const history = historyShortcutPath(event);
      if (history) {
        if (!fieldWithOwnUndo() && runPath(menusRef.current, history)) event.preventDefault();
        return;
      }
      if (host.inside) return;
      const path = browserShortcutPath(event, tableReadOpen);
      if (path && runPath(menusRef.current, path)) event.preventDefault();
    };
    window.addEventListener('keydown', note, true);
    window.addEventListener('keydown', handle);
    return () => {
      window.removeEventListener('keydown', note, true);
      window.removeEventListener('keydown', handle);
    };
  }, [host, memory, tableReadOpen]);

  const entries = useMemo(() => {
    if (!paletteOpen) return [];
    const c = commands;
    const paletteActions: (PaletteAction | null)[] = [
      c.focusMode ? { label: c.focusMode.on ? 'Leave focus mode' : 'Focus mode', hint: 'The Night desk', keys: shortcutText('CmdOrCtrl+Shift+F'), run: () => c.focusMode!.toggle() } : null,
      c.sprint?.start ? { label: `Start a ${c.sprint.minutes} minute sprint`, hint: 'In focus mode', run: c.sprint.start } : null,
      c.open ? { label: 'Open a script', hint: 'PDF, Final Draft, Fountain, Word, RTF, Fade In, Highland, Celtx', keys: 'or drop it on the window', run: c.open } : null,
      c.exportPdf ? { label: 'Export a PDF', run: () => c.exportPdf!() } : null,
      c.shareLink ? { label: 'Share a read-only link', run: c.shareLink } : null,
      c.titlePage ? { label: 'Title page', run: c.titlePage } : null,
      c.peopleAndDevices ? { label: 'People and devices', hint: 'Pair phones, write together', run: c.peopleAndDevices } : null,
      c.saveCopy ? { label: 'Save a copy of the project', run: c.saveCopy } : null,
      c.backups ? { label: 'Backups', hint: 'To a folder, a drive, iCloud Drive, Dropbox or Google Drive', run: c.backups } : null,
      c.parkIdea ? { label: 'Park an idea for later', keys: shortcutText('CmdOrCtrl+Shift+L'), run: c.parkIdea } : null,
      c.showNotes ? { label: 'Notes', hint: 'Margin notes and replies from co-writers', run: c.showNotes } : null,
      c.tableRead ? { label: 'Table read', hint: "Hear the script in the Mac's own voices", keys: shortcutText('CmdOrCtrl+Shift+R'), run: () => c.tableRead!.start() } : null,
      c.checkSpelling ? { label: 'Check spelling', hint: 'On this Mac; names and places are left alone', keys: shortcutText('CmdOrCtrl+;'), run: c.checkSpelling } : null,
      c.writingGoal ? { label: "Today's goal and sound", run: c.writingGoal } : null,
      { label: 'Take a breath', hint: 'One minute of slow breathing', run: () => setBreathing(true) },
    ];
    return paletteEntries({
      characters: paletteCharacters(store),
      scenes: paletteScenes(store),
      views: offered,
      actions: paletteActions.filter((action): action is PaletteAction => action !== null),
      menus,
      openScene: showBlock,
      showView,
      mac: onMac,
    });
  }, [paletteOpen, version, menus, commands, showBlock, showView]);

  const pages = store.settledQuery('document', 'pages.count', {});
  const checksShown = (commands.formatChecks?.on ?? false) && !(commands.focusMode?.on ?? false) && scriptViews.has(shown);
  const shellClass = ['shell', host.inside ? '' : 'shell--drawn-menus', checksShown ? 'shell--checks' : ''].filter(Boolean).join(' ');
  const title = typeof document.titlePage.title === 'string' ? document.titlePage.title : '';
  // The page and the Pages view draw the zoom into their pages' scale, where clicks stay exact.
  const scalesItsPages = shown === 'pages' || (shown === 'script' && format.kind !== 'av');

  return (
    <div className={shellClass} data-view={shown}>
      {!host.inside && <MenuBar menus={menus.filter((menu) => onMac || !menu.macOnly)} />}
      <Sidebar title={title} offered={offered} shown={shown} onShow={showView} revisions={revisionsButton} exportChoices={exportChoices} />
      <div className="view-area" style={zoom === 1 || scalesItsPages ? undefined : { zoom }} data-testid="view-area">
        {shown === 'script' ? script(focus)
          : shown === 'dialogue' ? <DialogueView onShowInScript={showBlock} />
          : shown === 'pages' ? <PageView />
          : shown === 'breakdown' ? <BreakdownView onShowInScript={showBlock} />
          : shown === 'stripboard' ? <StripboardView started={started} toast={commands.toast} onShowInScript={showBlock} onShowView={showView} />
          : shown === 'people' ? <PeopleView toast={commands.toast} />
          : shown === 'casting' ? <CastingView host={host} toast={commands.toast} />
          : shown === 'locations' ? <LocationsView toast={commands.toast} />
          : shown === 'callsheets' ? <CallSheetsView started={started} toast={commands.toast} onShowView={showView} />
          : shown === 'budget' ? <BudgetView started={started} />
          : shown === 'shots' ? <ShotListView />
          : shown === 'onset' ? <OnSetView toast={commands.toast} onShowView={showView} />
          : shown === 'gear' ? <GearView toast={commands.toast} />
          : shown === 'paperwork' ? <PaperworkView toast={commands.toast} />
          : shown === 'storyboards' ? <StoryboardsView started={started} />
          : shown === 'previs' ? <PrevisView started={started} />
          : shown === 'post' ? <PostView />
          : <NotBuiltPanel id={shown} />}
      </div>
      {checksShown && <CheckPanel onShowBlock={showBlock} />}
      <div className="shell__status">
        <StatusBar
          coreVersion={started.core.version()}
          hostVersion={started.hostVersion}
          script={{
            words: wordCount(document),
            pages,
            caretPage: pageOfBlock(store, caretBlockId),
            inside: host.inside,
            focusMode: commands.focusMode?.on ?? false,
            now,
            status,
            onLater: commands.showLater,
            onChecks: commands.formatChecks?.toggle,
            onView: commands.viewOptions,
          }}
        />
      </div>
      {paletteOpen && <Palette entries={entries} onClose={() => setPaletteOpen(false)} />}
      {sheetOpen && <ShortcutsSheet menus={menus} mac={onMac} onClose={() => setSheetOpen(false)} />}
      {breathing && <BreathingBreak onDone={() => setBreathing(false)} />}
      {viewOptionsOpen && (
        <ViewOptionsSheet
          commands={commands}
          light={light}
          zoom={zoom}
          setLight={actions.setLight}
          zoomBy={actions.zoom}
          onClose={() => setViewOptionsOpen(false)}
        />
      )}
      {!greeted && resumeNote && (
        <ReturnGreeting
          resume={resumeNote}
          docId={document.id}
          now={now}
          onPickUp={() => {
            setGreeted(true);
            onPickedUp?.();
            if (resumeNote.blockId) showBlock(resumeNote.blockId);
            else showView('script');
          }}
          onDismiss={() => setGreeted(true)}
        />
      )}
    </div>
  );
}
