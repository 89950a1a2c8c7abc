import type { RevisionsMenuState } from '../../core/core';
import { typeName } from '../../editor/blockTypes';
import { noteNotBuilt } from '../../editor/notBuilt';
import { insertItems } from './elementNames';
import type { Menu, MenuCommand, MenuEntry } from './menuModel';
import type { ShellCommands, Toggle } from './shellCommands';
import { offeredViews, view, type FormatKind, type ViewId } from './views';
import type { Light } from './light';

export interface FormatInfo {
  id: string;
  name: string;
  kind: FormatKind;
  palette: string[];
  laidOut: string[];
}

export interface TemplateInfo {
  id: string;
  name: string;
  hint: string;
  format: string;
}

/** The shell's own actions the menus run. */
export interface ShellActions {
  showView(id: ViewId): void;
  /** Sends a command to the editor, first switching to the script view. */
  editor(cmd: string, fields?: Record<string, unknown>): void;
  undo(): void;
  redo(): void;
  openPalette(): void;
  togglePalette(): void;
  showShortcuts(): void;
  takeABreath(): void;
  setLight(light: Light): void;
  zoom(step: 'in' | 'out' | 'actual'): void;
  numberScenes(): void;
  renumberScenes(): void;
  omitScene(headingId: string): void;
  lockOrUnlockPages(): void;
  startRevision(): void;
  clearRevisionMarks(): void;
}

export interface MenuContext {
  /** Inside the desktop host. */
  inside: boolean;
  formats: FormatInfo[];
  templates: TemplateInfo[];
  format: FormatInfo;
  shown: ViewId;
  revisions: RevisionsMenuState;
  /** At least one cue names somebody. */
  hasCharacters: boolean;
  /** The open revision's colour name, for the export items. */
  openColourName: string | null;
  canUndo: boolean;
  canRedo: boolean;
  light: Light;
  zoom: number;
  commands: ShellCommands;
  actions: ShellActions;
}

const separator: MenuEntry = { kind: 'separator' };

function command(label: string, run: (() => void) | undefined, extra: Partial<Omit<MenuCommand, 'kind' | 'label' | 'run'>> = {}): MenuCommand {
  const { enabled = true, ...rest } = extra;
  return { kind: 'command', label, ...rest, enabled: enabled && run !== undefined, run };
}

function submenu(label: string, items: MenuEntry[], enabled = true): MenuEntry {
  return { kind: 'submenu', label, items, enabled };
}

function toggle(label: string, preference: Toggle | undefined, keys?: string): MenuCommand {
  const live = preference && !preference.unavailable ? () => preference.toggle() : undefined;
  return command(label, live, { keys, checked: (live && preference?.on) ?? false, hint: preference?.unavailable });
}

function plural(count: number, one: string, many: string): string {
  return count === 1 ? one : many;
}

/** The whole menu model for the current state; pure apart from the actions it holds. */
export function buildMenus(context: MenuContext): Menu[] {
  const { commands: c, actions: a, format, revisions } = context;
  const kind = format.kind;
  const offered = offeredViews(kind);
  const av = kind === 'av';
  const screen = kind === 'screen';
  // Items that act on the page's text, enabled only while the script view of a non-AV script is shown.
  const onPage = context.shown === 'script' && !av;
  const editor = (cmd: string, fields?: Record<string, unknown>) => () => a.editor(cmd, fields);

  const application: Menu = {
    label: 'Quillane',
    macOnly: true,
    items: [
      { kind: 'predefined', item: 'services' },
      separator,
      command('Settings…', c.viewOptions, { keys: 'CmdOrCtrl+,' }),
      separator,
      { kind: 'predefined', item: 'hide', label: 'Hide Quillane' },
      { kind: 'predefined', item: 'hideOthers' },
      { kind: 'predefined', item: 'showAll' },
      separator,
      { kind: 'predefined', item: 'quit', label: 'Quit Quillane' },
    ],
  };

  const versions = c.earlierVersions?.list.slice(0, 15) ?? [];
  const revisedPdf = context.openColourName
    ? command(`PDF, ${context.openColourName} Pages Only…`, c.exportRevisedPdf && (() => c.exportRevisedPdf!()))
    : command('PDF, Revised Pages Only…', undefined);
  const sameKindFormats = context.formats.filter((entry) => (entry.kind === 'av') === av);
  const file: Menu = {
    label: 'File',
    items: [
      submenu('New', context.formats.map((entry, index) =>
        command(entry.name, c.newDocument && (() => c.newDocument!(entry.id)), { keys: index === 0 ? 'CmdOrCtrl+N' : undefined }))),
      submenu('New from Template', [
        ...context.templates.map((entry) => command(entry.name, c.newFromTemplate && (() => c.newFromTemplate!(entry.id)), { hint: entry.hint })),
        separator,
        command('The Sample Script', c.openSample, { hint: 'A short scene to try things on' }),
        command('The Welcome Project', c.welcome && (() => void c.welcome!.run()), {
          enabled: c.welcome?.enabled ?? true,
          hint: (c.welcome?.enabled ?? true) ? 'The sample with a schedule, call sheet and budget' : 'For a project with no production work yet',
        }),
      ]),
      command('Open or Import…', c.open, { keys: 'CmdOrCtrl+O', hint: 'PDF, Final Draft, Word, Fountain…' }),
      // Versions are kept by the desktop app's project store; the browser has none to offer.
      context.inside
        ? submenu('Earlier Versions', versions.length > 0
          ? versions.map((entry) => command(entry.label, () => c.earlierVersions!.restore(entry.id)))
          : [command('None yet: one is kept every ten minutes', undefined)])
        : command('Earlier Versions', undefined, { hint: 'In the desktop app' }),
      submenu('Compare Drafts', [
        command('With a File…', c.compareWithFile, { hint: 'Another draft as PDF, Final Draft, Fountain…' }),
        ...(c.compareWithVersion ? versions.map((entry) => command(`With ${entry.label}`, () => c.compareWithVersion!(entry.id))) : []),
      ]),
      separator,
      command('Save', c.save, { keys: 'CmdOrCtrl+S', hint: 'Quillane also saves as you write' }),
      command('Save a Copy of the Project…', c.saveCopy, { keys: 'CmdOrCtrl+Shift+S' }),
      command('Backups…', c.backups),
      command('Back Up Now', c.backUpNow && (() => c.backUpNow!.run()), { enabled: c.backUpNow?.enabled ?? false }),
      separator,
      submenu('Export', [
        command('PDF…', c.exportPdf && (() => c.exportPdf!()), { keys: 'CmdOrCtrl+P' }),
        revisedPdf,
        separator,
        command('Final Draft (.fdx)…', c.exportFdx, { enabled: screen }),
        command('Fountain…', c.exportFountain),
        command('Quillane Project…', c.exportProject),
      ]),
      command('Share a Read-Only Link…', c.shareLink),
      command('People and Devices…', c.peopleAndDevices, { hint: 'Pair phones, write together' }),
      separator,
      command('Title Page…', c.titlePage, { keys: 'CmdOrCtrl+Shift+T' }),
      submenu('Script Format', sameKindFormats.map((entry) =>
        command(entry.name, c.setFormat && (() => c.setFormat!(entry.id)), { checked: entry.id === format.id }))),
      ...(context.inside ? [separator, { kind: 'predefined', item: 'closeWindow' } as MenuEntry] : []),
    ],
  };

  const edit: Menu = {
    label: 'Edit',
    items: [
      command('Undo', a.undo, { keys: 'CmdOrCtrl+Z', enabled: context.canUndo }),
      command('Redo', a.redo, { keys: 'CmdOrCtrl+Shift+Z', enabled: context.canRedo }),
      separator,
      { kind: 'predefined', item: 'cut' },
      { kind: 'predefined', item: 'copy' },
      { kind: 'predefined', item: 'paste' },
      { kind: 'predefined', item: 'selectAll' },
      separator,
      submenu('Find', [
        command('Find…', editor('find', { replace: false }), { keys: 'CmdOrCtrl+F', enabled: !av }),
        command('Find and Replace…', editor('find', { replace: true }), { keys: 'CmdOrCtrl+Alt+F', enabled: !av }),
        command('Find Next', editor('find-next', { back: false }), { keys: 'CmdOrCtrl+G', enabled: onPage }),
        command('Find Previous', editor('find-next', { back: true }), { keys: 'CmdOrCtrl+Shift+G', enabled: onPage }),
        command('Use Selection for Find', editor('find-selection'), { keys: 'CmdOrCtrl+E', enabled: onPage }),
      ]),
      command('Add Note', c.startsNotes ? editor('note') : undefined, {
        keys: 'CmdOrCtrl+Alt+M', enabled: onPage, hint: c.startsNotes ? undefined : noteNotBuilt,
      }),
      command('Show Notes', c.showNotes),
      submenu('Spelling', [
        command('Check Spelling…', c.checkSpelling, { keys: 'CmdOrCtrl+;' }),
        toggle('Check Spelling While Typing', c.spellingWhileTyping),
      ]),
      command('Go to Scene…', a.openPalette, { keys: 'CmdOrCtrl+J' }),
      command('Jump to Anything…', a.togglePalette, { keys: 'CmdOrCtrl+K' }),
      separator,
      command('Rename Character…', c.renameCharacter, { enabled: !av && context.hasCharacters }),
    ],
  };

  const insertable = insertItems.filter((item) => item.type === 'page_break' || format.laidOut.includes(item.type));
  const formatMenu: Menu = {
    label: 'Format',
    items: [
      submenu('Element', format.palette.map((type, index) =>
        command(typeName(type), editor('type', { type }), { keys: index < 9 ? `CmdOrCtrl+${index + 1}` : undefined }))),
      submenu('Style', [
        command('Bold', editor('style', { mark: 'strong' }), { keys: 'CmdOrCtrl+B', enabled: onPage }),
        command('Italic', editor('style', { mark: 'em' }), { keys: 'CmdOrCtrl+I', enabled: onPage }),
        command('Underline', editor('style', { mark: 'underline' }), { keys: 'CmdOrCtrl+U', enabled: onPage }),
      ]),
      command('Next Element Type', editor('cycle', { back: false }), { hint: 'Tab', enabled: onPage }),
      command('Previous Element Type', editor('cycle', { back: true }), { hint: 'Shift+Tab', enabled: onPage }),
      separator,
      ...(screen ? [command('Dual Dialogue', editor('dual'), { keys: 'CmdOrCtrl+D', enabled: onPage })] : []),
      submenu('Insert', insertable.map((item) =>
        command(item.label, editor('insert', { type: item.type }), { keys: item.type === 'page_break' ? 'CmdOrCtrl+Enter' : undefined, enabled: context.shown === 'script' }))),
      submenu('Change Case', [
        command('UPPERCASE', editor('case', { to: 'upper' }), { keys: 'CmdOrCtrl+Shift+U', enabled: onPage }),
        command('lowercase', editor('case', { to: 'lower' }), { enabled: onPage }),
        command('Title Case', editor('case', { to: 'title' }), { enabled: onPage }),
      ]),
      separator,
      command('Title Page…', c.titlePage),
    ],
  };

  const writingViews: ViewId[] = ['script', 'outline', 'dialogue', 'pages'];
  const tableRead = c.tableRead;
  const viewMenu: Menu = {
    label: 'View',
    items: [
      ...writingViews.map((id, index) => command(view(id).name, () => a.showView(id), {
        keys: `CmdOrCtrl+Alt+${index + 1}`, checked: context.shown === id, enabled: offered.includes(id),
      })),
      separator,
      tableRead?.open
        ? command('Stop Table Read', () => tableRead.stop(), { keys: 'CmdOrCtrl+Shift+R' })
        : command('Table Read', tableRead && (() => tableRead.start()), { keys: 'CmdOrCtrl+Shift+R' }),
      command('Table Read From the Top', tableRead && (() => tableRead.fromTop())),
      separator,
      toggle('Focus Mode', c.focusMode, 'CmdOrCtrl+Shift+F'),
      toggle('Typewriter Scrolling', c.typewriterScrolling),
      toggle('Scene List', c.sceneList),
      toggle('Format Checks', c.formatChecks),
      toggle('Quiet Checks While Writing', c.quietChecks),
      separator,
      submenu('Light', [
        command('Day', () => a.setLight('day'), { checked: context.light === 'day' }),
        command('Night', () => a.setLight('night'), { checked: context.light === 'night' }),
        command('Follow the Mac', () => a.setLight('system'), { checked: context.light === 'system' }),
      ]),
      submenu('Zoom', [
        command('Zoom In', () => a.zoom('in'), { keys: 'CmdOrCtrl+=', enabled: context.zoom < 2 - 1e-9 }),
        command('Zoom Out', () => a.zoom('out'), { keys: 'CmdOrCtrl+-', enabled: context.zoom > 0.6 + 1e-9 }),
        command('Actual Size', () => a.zoom('actual'), { keys: 'CmdOrCtrl+0' }),
      ]),
      ...(context.inside ? [{ kind: 'predefined', item: 'fullscreen' } as MenuEntry] : []),
      separator,
      command('View Options…', c.viewOptions),
    ],
  };

  const fixes = c.formatFixes;
  const sprint = c.sprint;
  const omitId = revisions.omitSceneId;
  const script: Menu = {
    label: 'Script',
    items: [
      ...(revisions.sceneNumbersShown
        ? [submenu('Scene Numbers', [
            command('Number Scenes', a.numberScenes),
            command('Renumber, Keeping Locked Numbers', a.renumberScenes, { enabled: revisions.renumberEnabled }),
            command('Omit Current Scene', omitId ? () => a.omitScene(omitId) : undefined),
          ])]
        : []),
      command('Characters and Dialogue', () => a.showView('dialogue'), { enabled: offered.includes('dialogue') }),
      command('Page View', () => a.showView('pages'), { enabled: offered.includes('pages') }),
      separator,
      fixes && fixes.count > 0
        ? command(`Fix ${fixes.count} Formatting ${plural(fixes.count, 'Problem', 'Problems')}`, () => fixes.fixAll())
        : command('Fix Formatting Problems', undefined),
      command('Show Format Checks', c.showFormatChecks),
      separator,
      ...(sprint ? [command(`Start a ${sprint.minutes} Minute Sprint`, sprint.start)] : []),
      command('Writing Goal and Sound…', c.writingGoal),
      command('Park an Idea for Later…', c.parkIdea, { keys: 'CmdOrCtrl+Shift+L' }),
      command('Take a Breath', a.takeABreath, { hint: 'One minute of slow breathing' }),
    ],
  };

  const revisionsMenu: Menu = {
    label: 'Revisions',
    items: [
      ...(revisions.lockItemShown ? [command(revisions.lockItem, a.lockOrUnlockPages)] : []),
      command(revisions.startRevisionItem, a.startRevision, { enabled: revisions.startRevisionEnabled }),
      command('Clear Revision Marks', a.clearRevisionMarks, { enabled: revisions.clearMarksEnabled }),
      separator,
      context.openColourName
        ? command(`Export ${context.openColourName} Pages…`, c.exportRevisedPages)
        : command('Export Revised Pages…', undefined),
    ],
  };

  const place = (id: ViewId) => command(view(id).name, () => a.showView(id), { checked: context.shown === id, enabled: offered.includes(id) });
  const production: Menu = {
    label: 'Production',
    items: [
      ...(['breakdown', 'stripboard', 'shots', 'casting', 'locations', 'storyboards', 'previs', 'gear', 'budget'] as ViewId[]).map(place),
      separator,
      ...(['callsheets', 'onset', 'people', 'paperwork'] as ViewId[]).map(place),
      separator,
      place('post'),
    ],
  };

  const windowMenu: Menu = {
    label: 'Window',
    macOnly: true,
    items: [
      { kind: 'predefined', item: 'minimize' },
      { kind: 'predefined', item: 'zoom' },
      separator,
      { kind: 'predefined', item: 'bringAllToFront' },
    ],
  };

  const help: Menu = {
    label: 'Help',
    items: [
      command('Show the Tour', c.showTour),
      command('Keyboard Shortcuts', a.showShortcuts, { keys: 'CmdOrCtrl+/' }),
      command('Jump to Anything…', a.togglePalette),
      separator,
      command("What's New", c.whatsNew),
      command('Tester Checklist', c.testerChecklist),
      command('Send Feedback…', c.sendFeedback),
      separator,
      command('Check for Updates…', c.checkForUpdates, { enabled: context.inside }),
    ],
  };

  return [application, file, edit, formatMenu, viewMenu, script, revisionsMenu, production, windowMenu, help];
}
