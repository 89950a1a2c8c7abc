import type { Door } from './wasmDoor';
import type { BroughtInDraft, Comparison, NewDraftPreview } from './compareTypes';
import type { AdrSpeech, CaptionArgs, CaptionList, FestivalSummary, Frame, MediaEntry, PrevisRecord, PreviewKind } from './postTypes';
import type {
  AccountSummary,
  Alert,
  Approval,
  ApprovalSubject,
  BoardChange,
  BudgetLine,
  BudgetRecord,
  BudgetSummary,
  Cents,
  CostReport,
  DailyReport,
  DayProgress,
  GearItem,
  PaperworkItem,
  Take,
  TakeStatus,
  Deal,
  CatalogueEntry,
  Conflict,
  EffectiveCategory,
  ElementRef,
  FlagSuggestion,
  LineAmounts,
  ProductionChange,
  ProductionRecord,
  SceneEntry,
  Schedule,
  ScheduledDay,
  Tag,
  TagMark,
  TagSuggestion,
  TaggingChange,
  TextExport,
} from './productionTypes';
import type {
  Block,
  BlockEdit,
  DocumentDelta,
  History,
  LayoutLine,
  PositionedPage,
  ScriptDocument,
} from './scriptTypes';

/** A sentence from the core, meant for the user as it stands. */
export class CoreError extends Error {
  override name = 'CoreError';
}

/** Every operation of the core with its arguments and its answer. */
type NoArgs = Record<string, never>;
type Step = (DocumentDelta & History) | ({ unchanged: true } & History);

/** The title page dialog's fields as typed; `authors` holds one writer a line. */
/** An unpacked package entry handed to `import.package`: read (its `length` bytes follow), or why not. */
export type SuppliedEntry =
  | { index: number; state?: 'read'; length: number }
  | { index: number; state: 'tooLarge' | 'unreadable' };

/** What one step of `import.*` answers. */
export type ImportAnswer =
  | {
      result: { document: ScriptDocument; kind: string; inferred: boolean; scenes: number; notice: string };
    }
  | { failure: { open: string; read: string } }
  | { needs: 'entryList' | 'pdfPages' }
  | { needs: 'entries'; entries: { index: number; name: string }[] };

export interface TitlePageFields {
  title?: string;
  credit?: string;
  authors?: string;
  source?: string;
  draftDate?: string;
  contact?: string;
  notice?: string;
}

/** The planning parts of a project file, as JSON values; their readers live in the core. */
export interface ProjectParts {
  previs: unknown;
  production: unknown;
  budget: unknown;
  later: unknown;
}

/** An opened project file: its document, the planning parts (`later` only when the file has one). */
export interface OpenedProject {
  document: ScriptDocument;
  previs: unknown;
  production: Record<string, unknown>;
  budget: Record<string, unknown>;
  later?: unknown;
}

/** A change of the open budget: the new budget and its version. */
export interface BudgetChange {
  budget: BudgetRecord;
  version: number;
}

export interface BudgetChart {
  groups: { id: AccountSummary['group']; label: string }[];
  accounts: { code: string; name: string; group: AccountSummary['group'] }[];
}

/** Both planning records with their versions. */
export interface ProductionRecords {
  production: ProductionRecord;
  budget: BudgetRecord;
  productionVersion: number;
  budgetVersion: number;
}

export interface CoreOps {
  'app.version': { args: NoArgs; result: string };
  'workspace.versions': { args: NoArgs; result: { document: number; production: number; budget: number } };
  'workspace.history': { args: NoArgs; result: History };
  'workspace.editorDocument': { args: NoArgs; result: { version: number; document: ScriptDocument } };
  'workspace.editorDelta': { args: NoArgs; result: DocumentDelta };
  'workspace.editorChange': {
    args: { edits: BlockEdit[]; groupKey?: string; at?: number };
    result: { unchanged: true } | { version: number; fixes: { index: number; changes: Record<string, unknown> }[] };
  };
  /**
   * `delta: false` for a step taken outside the editor: the answer then holds only `version` and the
   * history, and the editor catches up through `workspace.editorDelta`.
   */
  'workspace.undo': { args: { delta?: boolean }; result: Step };
  'workspace.redo': { args: { delta?: boolean }; result: Step };
  /** The document a session starts from, as stored text, with nothing to undo. */
  'workspace.loadDocument': { args: { text: string }; result: { version: number } };
  'document.get': { args: NoArgs; result: { version: number; document: ScriptDocument } };
  /** `unchanged` when the document is the one already open: then no undo step is recorded. */
  'document.open': { args: { text: string }; result: { version: number; document: ScriptDocument; unchanged?: true } };
  'document.setTitlePage': { args: TitlePageFields & { groupKey?: 'title' | 'title-page' | '' }; result: Change };
  /** Production and budget come from the workspace unless given; previs and later left out are written empty. */
  'project.write': { args: Partial<ProjectParts>; result: string };
  /** A project file's parts through their readers, changing nothing; refused with "Could not open {fileName}…". */
  'project.read': { args: { text: string; fileName: string }; result: OpenedProject };
  'project.open': { args: { text: string; fileName: string }; result: OpenedProject & { version: number } };
  'project.readPrevis': { args: { text: string }; result: unknown };
  'project.readLaterList': { args: { text: string }; result: unknown };
  'project.name': { args: { title: string }; result: string };
  'project.downloadName': { args: { title: string; fallback?: string }; result: string };
  'fdx.read': { args: { text: string; format?: string }; result: ScriptDocument };
  /** A PDF's positioned pages (from the PDF reader or OCR) read as a script or a two-column commercial. */
  'pdf.readScript': {
    args: { pages: PositionedPage[]; fileName: string; format?: string };
    result: { document: ScriptDocument; kind: 'PDF' | 'PDF commercial' };
  };
  /**
   * Opening any file, step by step: with the file's bytes (`callBytes`) the core answers the new
   * document, the refusal's two sentences (open, compare), or what to fetch next (the ZIP entry list,
   * the PDF's positioned pages).
   */
  'import.script': { args: { fileName: string; format?: string }; result: ImportAnswer };
  /**
   * The package branch: the entry names in directory order (null when the directory can't be read)
   * and the entries unpacked so far, their bytes one after another in `callBytes`' bytes.
   */
  'import.package': {
    args: { fileName: string; format?: string; entries: string[] | null; supplied?: SuppliedEntry[] };
    result: ImportAnswer;
  };
  /** The PDF branch, given the pages the PDF reader found (null when it could not read them). */
  'import.pdfPages': { args: { fileName: string; format?: string; pages: PositionedPage[] | null }; result: ImportAnswer };
  /** "Reading {name}…", the name cut to 80 characters. */
  'import.readingText': { args: { fileName: string }; result: string };
  /** Layout lines from a Word, RTF or laid-out text reader as a script of the format. */
  'layout.classify': { args: { lines: LayoutLine[]; format?: string; fileName?: string }; result: ScriptDocument };
  'document.new': { args: { format: string }; result: { version: number; id: string } };
  /** Only `format` changes; a switch between a commercial and any other kind is refused. */
  'document.setFormat': { args: { format: string }; result: Change };
  'document.newFromTemplate': { args: { template: string }; result: { version: number; id: string } };
  'fountain.readSampleScript': { args: NoArgs; result: ScriptDocument };
  /** A bytes op: the PDF comes back as the bytes of `callBytes`. */
  'pdf.writeScript': {
    /** `sides`: only those scenes' pages, everything else crossed out, under the header. */
    args: { pages?: 'all' | 'revised'; watermark?: string; sides?: { sceneIds: string[]; header?: string } };
    result: { fileName: string; pageCount: number };
  };
  'export.scriptFile': {
    args: { kind: 'fountain' | 'fdx' };
    result: { name: string; mediaType: string; text: string };
  };
  'fountain.read': { args: { text: string; fileName?: string; format?: string }; result: ScriptDocument };
  'document.outline': { args: NoArgs; result: OutlineEntry[] };
  'formats.list': { args: NoArgs; result: FormatEntry[] };
  'templates.list': { args: NoArgs; result: { id: string; name: string; hint: string; format: string }[] };
  'characters.listNames': { args: NoArgs; result: string[] };
  'speeches.list': { args: { name?: string }; result: SpeechEntry[] };
  'pages.count': { args: NoArgs; result: number };
  'pages.paginate': { args: NoArgs; result: PaginationEntry };
  'pages.sceneEighths': { args: NoArgs; result: { sceneId: string; eighths: number; text: string }[] };
  'pages.lockWithSceneNumbers': { args: NoArgs; result: Change };
  'pages.unlock': { args: NoArgs; result: Change };
  'revisions.colours': { args: NoArgs; result: { id: string; name: string; colour: string }[] };
  'revisions.menu': { args: { caretBlockId?: string }; result: RevisionsMenuState };
  'revisions.start': { args: { date?: string }; result: Change };
  'revisions.clearMarks': { args: NoArgs; result: Change };
  'scenes.number': { args: NoArgs; result: Change };
  'scenes.renumber': { args: NoArgs; result: Change };
  'scenes.omit': { args: { headingId: string }; result: Change };
  'document.getFormat': { args: NoArgs; result: { format: string; kind: 'screen' | 'prose' | 'av' } };
  'document.setSpot': {
    args: { length?: number; client?: string; product?: string; adCode?: string; version?: string };
    result: Change;
  };
  'document.applyEdits': { args: { edits: BlockEdit[] }; result: Change };
  'document.getBlocks': { args: { ids: string[] }; result: Block[] };
  'pages.formatMetrics': { args: { format?: string }; result: FormatMetrics };
  'pages.starts': { args: NoArgs; result: { blockId: string; label: string }[] };
  'pages.timing': {
    args: NoArgs;
    result: { rows: { blockId: string; start: number; seconds: number }[]; total: number; totalText: string };
  };
  'completion.offer': { args: { type: string; text: string }; result: string | null };
  'speech.convertNameLine': { args: { blockId: string }; result: { edits: BlockEdit[]; dialogueId: string } | null };
  'speech.otherSpeaker': { args: { index: number }; result: string | null };
  'dialogue.toggleDual': { args: { index: number }; result: { edits: BlockEdit[] } | null };
  'dialogue.listStatistics': {
    args: NoArgs;
    result: { name: string; speeches: number; words: number; scenes: number; summary: string }[];
  };
  /** `message` is the toast's sentence: what was renamed in how many places, or that the name wasn't found. */
  'characters.rename': {
    args: { oldName: string; newName: string };
    result: ({ unchanged: true } | { version: number }) & { count: number; message: string };
  };
  'dictionary.learn': { args: { word: string }; result: Change };
  'dictionary.forget': { args: { word: string }; result: Change };
  /** The format checker's issues of the workspace's document, cached by the core per document. */
  'checker.check': { args: NoArgs; result: { issues: CheckIssue[]; fixAllCount: number; version: number } };
  'checker.applyFix': { args: { ruleId: string; blockId: string | null; label: string }; result: Change };
  'checker.fixAll': { args: NoArgs; result: Change & { count: number; fixed: CheckIssue[] } };
  /** Readers of outside data: any value in, the clean record out; they never refuse. */
  'production.read': { args: { value?: unknown }; result: ProductionRecord };
  'budget.read': { args: { value?: unknown }; result: BudgetRecord };
  /** The session's records, each through its reader, with nothing to undo. */
  'production.load': { args: { production?: unknown; budget?: unknown }; result: ProductionRecords };
  /** Records that arrived while the session ran: the ones given replace the session's, as one step to undo. */
  'production.open': { args: { production?: unknown; budget?: unknown }; result: ProductionRecords };
  'production.get': { args: NoArgs; result: ProductionRecords };
  'production.scenes': { args: NoArgs; result: SceneEntry[] };
  /**
   * The welcome project: the sample script with its records, shoot days dated from `start`, else from
   * the Monday after `today` (the local date; a week ahead on a Monday). `toast` is what to show.
   */
  'production.welcome': {
    args: { start: string } | { today: string };
    result: { document: ScriptDocument; production: ProductionRecord; budget: BudgetRecord; start: string; toast: string };
  };
  /** File › New from Template › The Welcome Project, opened: the sample and both records as one step to undo. */
  'production.openWelcome': { args: { start: string } | { today: string }; result: { version: number; start: string; toast: string } };
  /** Only a project with no production work yet is offered the welcome project. */
  'production.welcomeOffered': { args: NoArgs; result: boolean };
  /** With the file's bytes (`callBytes`): the size it declares, refused above 50 megapixels, before decoding. */
  'picture.check': { args: NoArgs; result: { width: number; height: number } };
  /** `record` puts it by its id; `id` with `fields` changes fields (null or '' removes one); `id` alone removes. */
  'production.update': {
    args: { collection: string; record?: Record<string, unknown>; id?: string; fields?: Record<string, unknown>; groupKey?: string };
    result: ProductionChange;
  };
  'breakdown.tagSelection': {
    args: { blockId: string; start: number; end: number; category: string; allScenes?: boolean };
    result: TaggingChange;
  };
  'breakdown.tagByName': {
    args: { sceneId: string; category: string; name: string; everyScene?: boolean };
    result: TaggingChange;
  };
  'breakdown.tagEverywhere': { args: { category: string; name: string }; result: TaggingChange };
  'breakdown.removeTag': { args: { tagId: string }; result: ProductionChange };
  'breakdown.removeEverywhere': { args: { category: string; name: string }; result: ProductionChange };
  'breakdown.setQuantityAndNote': { args: { tagId: string; quantity?: number; note?: string }; result: ProductionChange };
  /** "Keep it": the tag loses its block position and range, keeping quantity and note. */
  'breakdown.keepTag': { args: { tagId: string }; result: ProductionChange };
  'breakdown.updateElement': {
    args: { category: string; name: string; fields: Record<string, unknown> };
    result: ProductionChange;
  };
  'breakdown.renameElement': { args: { category: string; oldName: string; newName: string }; result: ProductionChange };
  'breakdown.mergeElements': { args: { category: string; names: string[]; target: string }; result: ProductionChange };
  'breakdown.moveElement': { args: { from: string; name: string; to: string }; result: ProductionChange };
  'breakdown.link': { args: { element: ElementRef; linked: ElementRef; tagExisting?: boolean }; result: TaggingChange };
  'breakdown.unlink': { args: { element: ElementRef; linked: ElementRef }; result: ProductionChange };
  'breakdown.addCategory': { args: { label: string; color?: string }; result: ProductionChange & { id: string } };
  'breakdown.changeCategory': {
    args: { id: string; label?: string; color?: string; hidden?: boolean };
    result: ProductionChange;
  };
  'breakdown.moveCategory': { args: { id: string; position: number }; result: ProductionChange };
  'breakdown.removeCategory': { args: { id: string }; result: ProductionChange };
  'breakdown.resetCategories': { args: NoArgs; result: ProductionChange };
  'breakdown.categories': { args: NoArgs; result: EffectiveCategory[] };
  'breakdown.suggestTags': { args: NoArgs; result: TagSuggestion[] };
  'breakdown.acceptSuggestions': { args: { suggestions: TagSuggestion[] }; result: TaggingChange };
  'breakdown.suggestFlags': { args: NoArgs; result: FlagSuggestion[] };
  'breakdown.setFlag': { args: { sceneId: string; flag: string }; result: ProductionChange };
  'breakdown.clearFlag': { args: { sceneId: string; flag: string }; result: ProductionChange };
  'breakdown.sceneFlags': { args: { sceneId: string }; result: string[] };
  'breakdown.updateSceneBreakdown': { args: { sceneId: string; fields: Record<string, unknown> }; result: ProductionChange };
  'breakdown.markChecked': { args: { sceneId: string }; result: ProductionChange };
  'breakdown.reviewRewrites': {
    args: NoArgs;
    result: { changedScenes: string[]; lostTags: string[]; orphanTags: string[] };
  };
  'breakdown.tagsOfScene': {
    args: { sceneId: string };
    result: { category: string; label: string; color: string; tags: Tag[] }[];
  };
  'breakdown.catalogue': { args: { category?: string }; result: CatalogueEntry[] };
  /** The marks of every block that holds a tag, by block id. */
  'breakdown.tagMarks': { args: NoArgs; result: Record<string, TagMark[]> };
  /** "Draft a schedule from the script" and "Start over": the only schedule after, and no call sheets. */
  'schedule.firstPass': { args: { name?: string; limit?: number }; result: ProductionChange };
  /** The board every view uses: the first schedule after sync with the script; null before a first pass. */
  'schedule.sync': { args: NoArgs; result: Schedule | null };
  /** The shoot days; without `scheduleId`, of the board, with its dates sorted, each once (the shoot dates). */
  'schedule.days': {
    args: { scheduleId?: string };
    result: { scheduleId: string | null; days: ScheduledDay[]; unscheduled: string[]; dates?: string[] };
  };
  /** Indices are positions on the board as `schedule.sync` gives it; one out of range changes nothing. */
  'schedule.moveStrip': { args: { from: number; to: number }; result: BoardChange };
  'schedule.endDay': { args: { index: number }; result: BoardChange };
  'schedule.mergeDay': { args: { index: number }; result: BoardChange };
  /** A calendar date (YYYY-MM-DD), or none to clear it. */
  'schedule.setDate': { args: { dayId: string; date?: string | null }; result: BoardChange };
  'schedule.dayOutOfDays': {
    args: NoArgs;
    result: { days: string[]; rows: { name: string; codes: string[] }[]; legend: string };
  };
  'schedule.conflicts': { args: NoArgs; result: Conflict[] };
  /** What moved since the changes were last told; empty while tracking is off. */
  'schedule.changes': { args: NoArgs; result: Alert[] };
  /** "Track schedule changes from here": the board as it stands is what people were told. */
  'schedule.track': { args: NoArgs; result: ProductionChange };
  /** "Done, they know": the board becomes the told one and the alerts are logged as sent. */
  'schedule.told': { args: { alerts: Alert[] }; result: ProductionChange };
  'schedule.changeMessage': { args: { alerts: Alert[]; title: string }; result: string };
  /** A schedule's `refId` defaults to the board's id. */
  'approval.fingerprint': { args: { subject: ApprovalSubject; refId?: string }; result: string };
  'approval.latest': {
    args: { subject: ApprovalSubject; refId?: string };
    result: { approval: Approval | null; changed: boolean };
  };
  'approval.signOff': { args: { subject: ApprovalSubject; refId?: string; name?: string }; result: ProductionChange };
  /** "Draft the call sheet": the day's sheet from the board and breakdown, in place of any other. */
  'callSheet.draft': { args: { dayId: string; generalCall?: string }; result: ProductionChange };
  /** A clock text moved by some minutes in its own style; anything else comes back unchanged. */
  'callSheet.shiftClock': { args: { text: string; minutes: number }; result: string };
  /** Whether "Sun and weather" can run (its title says why not) and the forecast request to send, if due. */
  'callSheet.weatherPlan': {
    args: { dayId: string; origin: string; lang?: string };
    result: { enabled: boolean; title: string; place?: string; date?: string; forecastUrl: string | null };
  };
  /** The request's answer (none when it failed or none was due) stored on the sheet, with the notice. */
  'callSheet.fillWeather': {
    args: { dayId: string; lang?: string; answer?: { status: number; body: string } | null };
    result: ProductionChange & { notice: string };
  };
  /** The day's sides for `pdf.writeScript`: its scene ids in script order, the header and the file name. */
  'callSheet.sides': { args: { dayId: string }; result: { sceneIds: string[]; header: string; fileName: string } };
  /** A bytes op: the call sheet PDF (a day without a sheet prints its fresh draft). */
  'pdf.callSheet': { args: { dayId: string }; result: { fileName: string } };
  /** An origin setting checked: https: only, http: for this computer. */
  'weather.checkOrigin': { args: { origin: string }; result: string };
  'weather.sunTimes': { args: { date: string; lat: number; lon: number }; result: { sunrise: string; sunset: string } | null };
  'weather.forecastUrl': { args: { origin: string; lat: number; lon: number; date: string; lang?: string }; result: string | null };
  'weather.readForecast': { args: { status: number; body: string; lang?: string }; result: Forecast | null };
  'weather.line': { args: { forecast: Forecast }; result: string };
  'weather.placesUrl': { args: { origin: string; name: string; lang?: string }; result: string | null };
  'weather.readPlaces': { args: { status: number; body: string }; result: FoundPlace[] };
  /** Speaking parts that no contact plays yet, in script order. */
  'cast.unplayedParts': { args: NoArgs; result: string[] };
  'cast.addSpeakingParts': { args: NoArgs; result: ProductionChange };
  'cast.addPerson': { args: NoArgs; result: ProductionChange & { id: string } };
  'casting.parts': { args: NoArgs; result: CastingPart[] };
  'casting.addCandidate': { args: { part: string; name?: string }; result: ProductionChange & { id: string } };
  /** Casts the candidate; `message` is the toast, whose Undo is the workspace's undo. */
  'casting.castAs': { args: { candidateId: string }; result: ProductionChange & { message: string } };
  'casting.auditionCsv': { args: NoArgs; result: { fileName: string; text: string } };
  'locations.scriptPlaces': { args: NoArgs; result: { name: string; linked: boolean }[] };
  'locations.scenesPlayed': { args: NoArgs; result: Record<string, number> };
  /** "Add {n} from the script" with the unlinked places, or "Add a place" with none. */
  'locations.add': { args: { places?: string[] }; result: ProductionChange & { id: string | null } };
  /** Budget ops read the `budget` given (through the budget reader), else the open project's. */
  'budget.lineAmounts': { args: { line: BudgetLine }; result: LineAmounts };
  'budget.summary': { args: { budget?: unknown }; result: BudgetSummary };
  /** "Draft a budget from the script": lines from the scene list, the production record and the synced board. */
  'budget.draft': { args: NoArgs; result: BudgetLine[] };
  /** `days` defaults to the board's shoot days (dated ones, else all); the answer says which it used. */
  'budget.dealCost': { args: { deal: Deal; days?: number }; result: { cost: Cents; days: number } };
  'budget.accountFor': { args: { contact: Record<string, unknown> }; result: string };
  /** New lines for deals not yet in the budget; `contacts` default to the production record's. */
  'budget.linesFromDeals': {
    args: { budget?: unknown; contacts?: Record<string, unknown>[]; days?: number };
    result: BudgetLine[];
  };
  /** The chart of accounts: four groups and 31 accounts, in chart order. */
  'budget.chart': { args: NoArgs; result: BudgetChart };
  /**
   * A change of the open budget, one step to undo. `record` puts it by its id (deals by `contactId`;
   * `first` puts a new one first), `id` with `fields` changes fields (null or '' removes one), `id` alone removes.
   */
  'budget.update': {
    args: { collection: 'lines' | 'deals' | 'expenses' | 'paperwork'; record?: Record<string, unknown>; first?: boolean; id?: string; fields?: Record<string, unknown>; groupKey?: string };
    result: BudgetChange;
  };
  /** Refused with a sentence outside 0 to 100. */
  'budget.setContingency': { args: { percent: number; groupKey?: string }; result: BudgetChange };
  /** "Start blank" and "Add line": an empty flat line in the account; `id` is the new line's. */
  'budget.addLine': { args: { account: string }; result: BudgetChange & { id: string } };
  /** A deal of rate 0 by the day, kept in the open budget until a rate is set. */
  'budget.addDeal': { args: { contactId: string }; result: BudgetChange };
  /** A paid receipt in 5200, put first, dated `date` (today, the local date). */
  'budget.addExpense': { args: { date: string }; result: BudgetChange };
  /** "Draft a budget from the script": the draft lines, taken only while the estimate has none. */
  'budget.takeDraft': { args: NoArgs; result: BudgetChange };
  /** "Add {n} to the budget lines": appends the lines from deals. */
  'budget.addDealLines': { args: NoArgs; result: BudgetChange };
  /** Refused with a sentence when `date` is not a calendar date. */
  'budget.costReport': { args: { budget?: unknown; date: string }; result: CostReport };
  /** The money entry: refused with a sentence when the text can't be read (mark the field, store nothing). */
  'money.parse': { args: { text: string }; result: Cents };
  /** Without `currency` plain two decimals ("-0.50"); with it as papers write it ("$1,250.00", "EUR 1,250.00"). */
  'money.text': { args: { cents: Cents; currency?: string }; result: string };
  /**
   * With `callBytes`: the person's deal memo PDF (their deal when they have one, the shoot dates they're
   * free for); refused with "Could not make the deal memo.". `title` defaults to the script's title.
   */
  'pdf.dealMemo': { args: { contactId: string; title?: string }; result: { fileName: string } };
  /** `title` defaults to the script's title. */
  'csv.budget': { args: { budget?: unknown; title?: string }; result: TextExport };
  'csv.costReport': { args: { budget?: unknown; date: string; title?: string }; result: TextExport };
  /** Post-production lists; each reads the open production record. Text files come as `{ name, text }`. */
  'post.timecode': { args: { text: string }; result: number | null };
  'post.cueLength': { args: { in: string; out: string }; result: string };
  'post.markerText': { args: { note: Record<string, unknown> }; result: string };
  /** The ids of a list in its view's order: notes and cues by timecode, ADR by character and number, festivals by deadline. */
  'post.order': { args: { list: 'editNotes' | 'musicCues' | 'adr' | 'festivals' }; result: string[] };
  /** Refused with a notice when the next number would pass 16 characters. */
  'post.nextAdrNumber': { args: { character: string }; result: string };
  /** `fields.character` defaults to the script's first character, else "VOICE". */
  'post.addAdrCue': { args: { fields?: Record<string, unknown>; groupKey?: string }; result: ProductionChange & { id: string } };
  /** A record added by hand to one of the other post lists; the core makes its id (any id among the fields is ignored). */
  'post.add': {
    args: { collection: 'editNotes' | 'vfxShots' | 'musicCues' | 'deliverables' | 'credits' | 'festivals'; fields: Record<string, unknown>; groupKey?: string };
    result: ProductionChange & { id: string };
  };
  'post.adrSpeeches': { args: { character: string }; result: AdrSpeech[] };
  'post.scriptCharacters': { args: NoArgs; result: string[] };
  'post.captions': { args: CaptionArgs; result: CaptionList };
  /** "Draft from cast and crew" (no sections yet) and "Add missing departments". */
  'post.draftCredits': { args: { groupKey?: string }; result: ProductionChange };
  'post.festivalSummary': { args: { today: string }; result: FestivalSummary };
  'post.standardDeliverables': { args: NoArgs; result: { name: string; requirements: string }[] };
  'post.addUsualDeliverables': { args: { groupKey?: string }; result: ProductionChange };
  /** `title` defaults to the script's title. */
  'report.markers': { args: { title?: string }; result: TextExport };
  'report.locators': { args: { title?: string }; result: TextExport };
  'report.cueSheet': { args: { title?: string }; result: TextExport };
  'report.adr': { args: { title?: string }; result: TextExport };
  'report.captions': { args: CaptionArgs & { title?: string }; result: TextExport };
  'report.credits': { args: { title?: string }; result: TextExport };
  'report.festivals': { args: { title?: string }; result: TextExport };
  /** Bytes ops: the music cue sheet and the credits as PDF. */
  'report.cueSheetPdf': { args: { title?: string }; result: { fileName: string } };
  'report.creditsPdf': { args: { title?: string }; result: { fileName: string } };
  /** Previs ops take the previs record and answer a new one; it lives in the interface between them. */
  'previs.uploadRefusal': { args: { name: string; size: number }; result: string | null };
  /** The entry to store the bytes under: store them first, then keep the new record. */
  'previs.addMedia': {
    args: {
      previs: PrevisRecord;
      name: string;
      mime?: string;
      size: number;
      category?: string;
      sceneId?: string;
      shotId?: string;
      notes?: string;
    };
    result: { previs: PrevisRecord; entry: MediaEntry };
  };
  'previs.removeMedia': { args: { previs: PrevisRecord; id: string }; result: PrevisRecord };
  /** Files an entry anew; a null or empty text removes `sceneId`, `shotId` or `notes`. */
  'previs.updateMedia': {
    args: { previs: PrevisRecord; id: string; changes: { category?: string; sceneId?: string | null; shotId?: string | null; notes?: string | null } };
    result: PrevisRecord;
  };
  'previs.framesOf': { args: { previs: PrevisRecord; sceneId: string }; result: Frame[] };
  'previs.addFrame': {
    args: { previs: PrevisRecord; sceneId: string; fields?: Partial<Frame> };
    result: { previs: PrevisRecord; id: string };
  };
  /** A null removes a field. */
  'previs.updateFrame': { args: { previs: PrevisRecord; id: string; changes: Record<string, unknown> }; result: PrevisRecord };
  'previs.removeFrame': { args: { previs: PrevisRecord; id: string }; result: PrevisRecord };
  'previs.moveFrame': { args: { previs: PrevisRecord; id: string; position: number }; result: PrevisRecord };
  'previs.runningTime': { args: { previs: PrevisRecord; sceneId?: string }; result: { seconds: number; text: string } };
  /** `firstBytes`: the stored file's first bytes as Latin-1 text, left out when they are not on this device. */
  'previs.previewKind': { args: { entry: MediaEntry; firstBytes?: string }; result: PreviewKind };
  /** Bytes ops: the breakdown's reports. One scene id gives that scene's sheet alone, still "Sheet {n} of {total}". */
  'report.breakdownSheets': { args: { sceneIds?: string[] }; result: { fileName: string } };
  /** `category` chooses one department; none is "All departments". */
  'report.elementDetail': { args: { category?: string }; result: { fileName: string } };
  'report.elements': { args: { category?: string }; result: { fileName: string } };
  'report.breakdownSummary': { args: { category?: string }; result: { fileName: string } };
  'report.safety': { args: Record<string, never>; result: { fileName: string } };
  /** The schedule as stored, the first unless one is named; without any, script order. */
  'report.oneLiner': { args: { scheduleId?: string }; result: { fileName: string } };
  /** Refused with "There is no schedule yet: draft one from the script first." without a board. */
  'report.dailyTotals': { args: { scheduleId?: string }; result: { fileName: string } };
  'report.gear': { args: Record<string, never>; result: { fileName: string } };
  'report.takeLog': { args: Record<string, never>; result: { fileName: string } };
  /** The daily production report PDF; refused with "Could not make the report PDF." when it fails. */
  'report.productionReport': { args: { dayId: string }; result: { fileName: string } };
  /** What the cast and locations still need; `paperwork.addProposed` appends them to the budget record. */
  'paperwork.propose': { args: Record<string, never>; result: PaperworkItem[] };
  'paperwork.addProposed': { args: Record<string, never>; result: { budget: BudgetRecord; version: number } };
  /** "Add": an untitled item of kind "other", needed, last in the budget's paperwork. */
  'paperwork.add': { args: Record<string, never>; result: BudgetChange & { id: string } };
  /** Items needing attention on `today` (the UTC date unless given), with the reason shown after the title. */
  'paperwork.due': { args: { today?: string }; result: { id: string; title: string; reason: string }[] };
  'gear.suggest': { args: Record<string, never>; result: GearItem[] };
  'gear.addSuggested': { args: Record<string, never>; result: ProductionChange };
  /** "Add": an unnamed camera item, quantity 1, needed; `id` is the new item's. */
  'gear.add': { args: Record<string, never>; result: ProductionChange & { id: string } };
  /** One item's cost, or the whole list's without `item`, exact. */
  'gear.cost': { args: { item?: GearItem }; result: Cents };
  /** Refused when the number would pass 16 characters. */
  'shots.nextNumber': { args: { sceneId: string }; result: string };
  /** "Add a shot": the scene's next number, size WS, nothing described yet; refused for a scene gone from the script. */
  'shots.add': { args: { sceneId: string }; result: ProductionChange & { id: string } };
  'shots.defaultSlate': { args: { sceneId: string; shotId?: string }; result: string };
  'takes.next': { args: { slate: string }; result: number };
  /** "Log take" (and "Circle and log" with `circled`) at the local time; refused past take 999 or 16 characters. */
  'takes.log': {
    args: {
      sceneId: string;
      dayId?: string;
      shotId?: string;
      slate: string;
      camera?: string;
      status?: TakeStatus;
      note?: string;
      circled?: boolean;
    };
    result: ProductionChange & { id: string };
  };
  /** A null, empty or false value removes the field; "good" removes the status. */
  'takes.update': { args: { takeId: string; fields: Partial<Omit<Take, 'id' | 'sceneId' | 'slate' | 'take'>> | Record<string, unknown> }; result: ProductionChange & { id: string } };
  /** The take removed and the toast "Take {slate}-{take} removed."; `takes.restore` undoes it. */
  'takes.remove': { args: { takeId: string }; result: ProductionChange & { take: Take; message: string } };
  'takes.restore': { args: { take: Take }; result: ProductionChange };
  'onset.dailyReport': { args: { dayId: string }; result: DailyReport };
  'onset.setProgress': { args: { dayId: string; sceneId: string; progress: 'done' | 'partial' | 'none' }; result: ProductionChange & { id: string } };
  'onset.storeReport': { args: { report: DailyReport }; result: ProductionChange & { id: string } };
  'onset.dayProgress': { args: { dayId: string }; result: DayProgress };
  /** Two drafts compared scene by scene; either left out is the open document. */
  'compare.drafts': { args: { earlier?: ScriptDocument; later?: ScriptDocument }; result: Comparison };
  /** What bringing a new draft in would do, changing nothing; null when either draft has no scene. */
  'compare.mergeNewDraft': { args: { document: ScriptDocument }; result: NewDraftPreview | null };
  /** Brings the new draft in: document and production record replaced as one undo step. */
  'compare.bringInNewDraft': { args: { document: ScriptDocument }; result: BroughtInDraft | null };
}

export interface Forecast {
  summary: string;
  high: number;
  low: number;
  unit: string;
  rainChance?: number;
  wind?: number;
  windUnit: string;
  sunrise?: string;
  sunset?: string;
}

export interface FoundPlace {
  name: string;
  region?: string;
  country?: string;
  lat: number;
  lon: number;
  label: string;
}

export interface CastingPart {
  name: string;
  scenes: number;
  firstScene: number | null;
  candidateIds: string[];
  castId: string | null;
}

export type Severity = 'error' | 'warning' | 'suggestion';

/** A format-checker issue with its fixes, each a plain edit list. */
export interface CheckIssue {
  ruleId: string;
  severity: Severity;
  message: string;
  blockId: string | null;
  fixes: { label: string; edits: BlockEdit[]; review?: true }[];
}

/** The core's answer for the Revisions and Scene Numbers menus. */
export interface RevisionsMenuState {
  sceneNumbersShown: boolean;
  renumberEnabled: boolean;
  omitSceneId: string | null;
  pagesLocked: boolean;
  lockItem: string;
  lockItemShown: boolean;
  startRevisionItem: string;
  nextColour: string;
  startRevisionEnabled: boolean;
  clearMarksEnabled: boolean;
  button: string;
  openColour: string | null;
  swatch: string | null;
  lockStatus: string;
  revisionStatus: string;
  revisionHeader: string | null;
}

/** What an operation that may change the document answers. */
export type Change = { unchanged: true } | { version: number; [field: string]: unknown };

export type OutlineEntry =
  | { kind: 'section'; id: string; depth: number; text: string }
  | { kind: 'scene'; id: string; index: number; heading: string; synopsis?: string; synopsisId?: string };

export interface FormatEntry {
  id: string;
  name: string;
  kind: 'screen' | 'prose' | 'av';
  palette: string[];
  laidOut: string[];
}

export interface SpeechEntry {
  cueId: string;
  name: string;
  sceneId: string | null;
  heading: string;
  lineIds: string[];
  words: number;
}

/** A pagination in the parts the shell reads: each page's lines and the page of each block. */
/** One printed cell of a page row, as the core lays it out; lengths in inches from the paper's left edge. */
export interface PageLineCell {
  kind: string;
  text: string;
  blockId?: string;
  left: number;
  width: number;
  align: 'left' | 'center' | 'right';
  underline?: boolean;
  revision?: string;
  styles?: { start: number; end: number; bold?: boolean; italic?: boolean; underline?: boolean }[];
}

export interface PageLine extends PageLineCell {
  right?: PageLineCell;
}

export interface PaginationEntry {
  pages: { index: number; label: string; revision?: string; revisionHeader?: string; lines: PageLine[] }[];
  blockPage: Record<string, number>;
  sceneEighths: Record<string, number>;
}

/** The paper and the typewriter grid of a format; lengths in inches. */
export interface PageGeometry {
  widthIn: number;
  heightIn: number;
  marginTop: number;
  marginBottom: number;
  font: string;
  fontSizePt: number;
  linesPerInch: number;
  charsPerInch: number;
}

/** How one element sits on the page; lengths in inches from the paper's left edge. */
export interface ElementMetrics {
  left: number;
  width: number;
  align: 'left' | 'center' | 'right';
  spaceBefore: number;
  uppercase?: boolean;
  underline?: boolean;
  lineSpacing?: number;
  newPage?: boolean;
  hidden?: boolean;
  firstLineIndent?: number;
}

/** A format's paper and the place of each element on it. */
export interface FormatMetrics {
  page: PageGeometry;
  elements: Record<string, ElementMetrics>;
}

export type OpName = keyof CoreOps;

type Reply<T> = { ok: T } | { error: string };

function unwrap<T>(json: string): T {
  const reply = JSON.parse(json) as Reply<T>;
  if ('error' in reply) throw new CoreError(reply.error);
  return reply.ok;
}

/**
 * The typed door to the core. Nothing else in the interface touches the WebAssembly module.
 *
 *     const core = await loadCore();
 *     core.version(); // "0.2.0"
 */
export class Core {
  readonly #door: Door;

  constructor(door: Door) {
    this.#door = door;
  }

  call<K extends OpName>(op: K, args: CoreOps[K]['args']): CoreOps[K]['result'] {
    return unwrap(this.#door.call(op, JSON.stringify(args)));
  }

  /** For operations that read or write files: JSON arguments and bytes in, the answer and bytes out. */
  callBytes<K extends OpName>(
    op: K,
    args: CoreOps[K]['args'],
    bytes: Uint8Array,
  ): { result: CoreOps[K]['result']; bytes: Uint8Array } {
    const reply = this.#door.callBytes(op, JSON.stringify(args), bytes);
    return { result: unwrap(reply.json), bytes: reply.bytes };
  }

  version(): string {
    return this.call('app.version', {});
  }
}
