/** The production record's breakdown parts, as the core's readers and operations give them. */

/** A tag: one mention of an element in one scene; offsets count UTF-16 code units. */
export interface Tag {
  id: string;
  sceneId: string;
  category: string;
  name: string;
  blockId?: string;
  range?: { start: number; end: number };
  quantity?: number;
  note?: string;
}

/** The production record: the twelve collections always, the others only when they hold something. */
export interface ProductionRecord {
  tags: Tag[];
  elements: Record<string, unknown>[];
  sceneBreakdowns: Record<string, unknown>[];
  [collection: string]: unknown;
}

export interface BudgetRecord {
  currency: string;
  contingencyPct: number;
  lines: BudgetLine[];
  deals?: Deal[];
  expenses?: Expense[];
  paperwork?: PaperworkItem[];
  [member: string]: unknown;
}

/**
 * Whole cents. Amounts the core computes cross the door as a number while they are safe integers and
 * as the exact digits (a string) beyond 2^53, so no cent is lost to floating point.
 */
export type Cents = number | string;

export type LineUnits = 'flat' | 'allow' | 'days' | 'weeks' | 'hours' | 'each';

export interface BudgetLine {
  id: string;
  account: string;
  description: string;
  quantity: number;
  units: LineUnits;
  rate: number;
  multiplier?: number;
  fringePct?: number;
  actual?: number;
  note?: string;
}

export interface Deal {
  contactId: string;
  rate: number;
  unit: 'day' | 'week' | 'flat';
  kitFee?: number;
  notes?: string;
}

export interface Expense {
  id: string;
  kind: 'po' | 'invoice' | 'receipt';
  date: string;
  account: string;
  amount: number;
  vendor: string;
  description: string;
  paid?: boolean;
  lineId?: string;
  number?: string;
  image?: string;
}

export interface LineAmounts {
  subtotal: Cents;
  fringes: Cents;
  total: Cents;
}

export interface AccountSummary {
  code: string;
  name: string;
  group: 'atl' | 'production' | 'post' | 'other';
  lines: number;
  subtotal: Cents;
  fringes: Cents;
  total: Cents;
  actual: Cents;
}

export interface BudgetSummary {
  /** Accounts with lines or paid expenses, in chart order. */
  accounts: AccountSummary[];
  /** All four groups, in chart order. */
  groups: { id: AccountSummary['group']; label: string; total: Cents; actual: Cents }[];
  subtotal: Cents;
  contingency: Cents;
  grandTotal: Cents;
  actual: Cents;
  remaining: Cents;
}

export interface CostReportRow {
  /** Empty in the total row. */
  code: string;
  name: string;
  budget: Cents;
  previous: Cents;
  thisWeek: Cents;
  actual: Cents;
  committed: Cents;
  remaining: Cents;
  variance: Cents;
}

export interface CostReport {
  monday: string;
  rows: CostReportRow[];
  total: CostReportRow;
}

/** An export: the file's name and its text. */
export interface TextExport {
  name: string;
  text: string;
}

export interface SceneEntry {
  id: string;
  number?: string;
  heading: string;
  setting: 'INT' | 'EXT' | 'INT/EXT' | 'UNKNOWN';
  location?: string;
  time?: string;
  page: number;
  eighths: number;
  speaking: string[];
  omitted: boolean;
  seconds?: number;
}

export interface EffectiveCategory {
  id: string;
  label: string;
  color: string;
  hidden: boolean;
  custom: boolean;
}

export interface TagSuggestion {
  sceneId: string;
  category: string;
  name: string;
  blockId?: string;
  range?: { start: number; end: number };
  reason: 'known' | 'caps' | 'speaking';
}

export interface FlagSuggestion {
  sceneId: string;
  flag: string;
  words: string;
}

export interface CatalogueEntry {
  category: string;
  name: string;
  record?: Record<string, unknown>;
  scenes: string[];
  sceneNumbers: string[];
  eighths: number;
  /** The eighths as reports write them: "1 3/8". */
  pages: string;
  quantity?: number;
  number?: string;
  numberAssigned: boolean;
}

export interface TagMark {
  tagId: string;
  category: string;
  start: number;
  end: number;
  color: string;
  label: string;
}

/** Every change of the production record answers the new record and its version. */
export interface ProductionChange {
  production: ProductionRecord;
  version: number;
}

/** A change that adds tags also says how many, and how many the 5,000-tag limit left out. */
export interface TaggingChange extends ProductionChange {
  added: number;
  leftOut: number;
  message?: string;
}

export interface ElementRef {
  category: string;
  name: string;
}

/** A strip of the board: a scene, the break that closes a shoot day, or a line of text. */
export type Strip =
  | { kind: 'scene'; sceneId: string }
  | { kind: 'day_break'; dayId: string }
  | { kind: 'banner'; text: string };

export interface ShootDay {
  id: string;
  label: string;
  date?: string;
}

export interface Schedule {
  id: string;
  name: string;
  days: ShootDay[];
  strips: Strip[];
}

/** A shoot day as the board derives it: its scenes since the previous break and their eighths. */
export interface ScheduledDay extends ShootDay {
  sceneIds: string[];
  eighths: number;
  /** The eighths as whole pages and eighths ("1 3/8"). */
  pages: string;
  /** The date as "Mon, Jan 5", built from the calendar date itself. */
  shortDate?: string;
}

/** A reshaping of the board; `message` is the toast's sentence, absent when nothing changed. */
export interface BoardChange extends ProductionChange {
  message?: string;
}

export type ConflictKind = 'same_date' | 'unavailable' | 'minor_hours' | 'minor_night' | 'double_booked';

export interface Conflict {
  kind: ConflictKind;
  text: string;
  dayId: string;
  contactId?: string;
}

export interface Alert {
  id: string;
  at: string;
  text: string;
  contactIds: string[];
  sent?: true;
}

export type ApprovalSubject = 'script' | 'schedule' | 'budget';

export interface Approval {
  id: string;
  subject: ApprovalSubject | 'callsheet';
  label: string;
  by: string;
  at: string;
  decision: 'approved' | 'changes';
  fingerprint: string;
  refId?: string;
  note?: string;
}

/** A person of the cast or crew; one with a `character` plays that part. */
export interface Contact {
  id: string;
  name: string;
  role: string;
  department?: string;
  email?: string;
  phone?: string;
  character?: string;
  booking?: 'hold' | 'booked' | 'released';
  unavailable?: string[];
  minor?: true;
}

export type CandidateStatus = 'considering' | 'audition' | 'callback' | 'offer' | 'cast' | 'passed';

/** Someone considered for a part; `role` is the part's name in capitals. */
export interface Candidate {
  id: string;
  role: string;
  name: string;
  status: CandidateStatus;
  agent?: string;
  email?: string;
  phone?: string;
  reel?: string;
  /** A local date and time, YYYY-MM-DDTHH:MM. */
  audition?: string;
  rating?: number;
  notes?: string;
  /** A data URL. */
  photo?: string;
}

/** A picture of a record, as a data URL. */
export interface ImageItem {
  id: string;
  src: string;
  caption?: string;
}

/** A real place, which may play several of the script's locations. */
export interface Location {
  id: string;
  name: string;
  scriptNames: string[];
  address?: string;
  parking?: string;
  nearestHospital?: string;
  contactName?: string;
  contactPhone?: string;
  fee?: string;
  notes?: string;
  facilities?: string;
  sound?: string;
  status?: 'scouting' | 'option' | 'locked' | 'passed';
  lat?: number;
  lon?: number;
  images?: ImageItem[];
}

/** A person called on a call sheet. */
export interface CalledPerson {
  contactId: string;
  callTime: string;
  status: 'pending' | 'sent' | 'viewed' | 'confirmed' | 'declined';
  note?: string;
}

/** A shoot day's call sheet, as the record holds it. */
export interface CallSheet {
  id: string;
  dayId: string;
  generalCall: string;
  locationIds: string[];
  sceneIds: string[];
  people: CalledPerson[];
  weather?: string;
  sunrise?: string;
  sunset?: string;
  nearestHospital?: string;
  notes?: string;
}
/** A paperwork item of the budget record: a release, permit, certificate or license. */
export interface PaperworkItem {
  id: string;
  kind: 'talent_release' | 'minor_release' | 'location_release' | 'permit' | 'insurance' | 'music_license' | 'other';
  title: string;
  status: 'needed' | 'sent' | 'signed' | 'approved' | 'expired';
  contactId?: string;
  locationId?: string;
  due?: string;
  expires?: string;
  notes?: string;
  images?: { id: string; src: string; caption?: string }[];
}

/** A gear item; `source` says why it was suggested. Day rates are whole cents. */
export interface GearItem {
  id: string;
  department: 'camera' | 'lenses' | 'grip' | 'electric' | 'sound' | 'other';
  name: string;
  qty: number;
  status: 'needed' | 'quoted' | 'booked' | 'returned';
  vendor?: string;
  source?: string;
  dayRate?: number;
  days?: number;
  notes?: string;
}

export const shotSizes = ['EWS', 'WS', 'MS', 'MCU', 'CU', 'ECU', 'INSERT', 'OTS', 'POV', 'TWO SHOT'] as const;
export type ShotSize = (typeof shotSizes)[number];
export const cameraMoves = ['static', 'pan', 'tilt', 'dolly', 'track', 'crane', 'handheld', 'steadicam', 'drone'] as const;
export type CameraMove = (typeof cameraMoves)[number];

export interface Shot {
  id: string;
  sceneId: string;
  number: string;
  size: ShotSize;
  description: string;
  movement?: CameraMove;
  lens?: string;
  setup?: number;
  storyboard?: string;
  done?: boolean;
}

export type TakeStatus = 'good' | 'ng' | 'false_start' | 'incomplete' | 'wild';

export interface Take {
  id: string;
  sceneId: string;
  slate: string;
  take: number;
  camera?: string;
  lens?: string;
  sound?: string;
  dayId?: string;
  shotId?: string;
  time?: string;
  seconds?: number;
  circled?: true;
  status?: Exclude<TakeStatus, 'good'>;
  note?: string;
}

export interface DailyReport {
  id: string;
  dayId: string;
  completed: string[];
  partial: string[];
  crewCall?: string;
  firstShot?: string;
  lunchStart?: string;
  lunchEnd?: string;
  firstShotAfterLunch?: string;
  cameraWrap?: string;
  lastOut?: string;
  weather?: string;
  delays?: string;
  safety?: string;
  equipment?: string;
  notes?: string;
}

/** One scheduled day's progress: today's figures and those to date (eighths of a page). */
export interface DayProgress {
  dayId: string;
  label: string;
  date: string | null;
  scheduled: string[];
  scheduledEighths: number;
  completed: string[];
  partial: string[];
  added: string[];
  missed: string[];
  eighthsShot: number;
  setups: number;
  takes: number;
  circled: number;
  circledSeconds: number;
  hours: number | null;
  days: number;
  totalDays: number;
  scenesDone: number;
  totalScenes: number;
  eighthsDone: number;
  totalEighths: number;
  eighthsScheduled: number;
  aheadEighths: number;
  /** The figures as the reports write them ("1 3/8"); `ahead` is the distance either way. */
  pages: { shot: string; scheduled: string; done: string; total: string; ahead: string };
}
