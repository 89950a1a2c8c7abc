import type { SaveStatusHolder } from '../project/saveStatus';

/**
 * What the shell's menus, palette and status bar reach outside the shell: the project's lifecycle,
 * feedback, and the panels of other areas. Every member is optional: until an area wires its function
 * the items that need it stay disabled, and nothing pretends to do the work.
 */

/** A preference shown with a check mark. */
export interface Toggle {
  on: boolean;
  toggle(): void;
  /** Why it can't work yet, saying what it will do: it then shows disabled with this hint. */
  unavailable?: string;
}

export interface EarlierVersion {
  id: string;
  /** The version's local date and time, as the menu lists it. */
  label: string;
}

/** Shows a toast, with an Undo button when `undo` is given. */
export type Toast = (message: string, options?: { undo?: () => void }) => void;

export interface ShellCommands {
  // The project's lifecycle.
  newDocument?(format: string): void;
  newFromTemplate?(template: string): void;
  openSample?(): void;
  /** The welcome project, offered only to a project with no production work yet; `run` answers whether it opened. */
  welcome?: { enabled: boolean; run(): boolean };
  open?(): void;
  save?(): void;
  saveCopy?(): void;
  titlePage?(): void;
  setFormat?(format: string): void;
  /** The PDF of every page, with the watermark when one is given. */
  exportPdf?(watermark?: string): void;
  exportFdx?(): void;
  exportFountain?(): void;
  exportProject?(): void;
  /** The PDF of the pages of the open revision only. */
  exportRevisedPdf?(watermark?: string): void;
  /** The revised pages' export of the Revisions menu. */
  exportRevisedPages?(): void;

  // Feedback: a toast, with an Undo button when `undo` is given.
  toast?: Toast;

  // Versions, backups and comparison.
  earlierVersions?: { list: EarlierVersion[]; restore(id: string): void };
  compareWithFile?(): void;
  compareWithVersion?(id: string): void;
  backups?(): void;
  backUpNow?: { enabled: boolean; run(): void };

  // Sharing and devices.
  shareLink?(): void;
  peopleAndDevices?(): void;

  // Writing aids and panels.
  /** The page hands its selection to the notes (Edit › Add Note); unset until notes are built. */
  startsNotes?: boolean;
  showNotes?(): void;
  checkSpelling?(): void;
  spellingWhileTyping?: Toggle;
  renameCharacter?(): void;
  tableRead?: { open: boolean; start(): void; stop(): void; fromTop(): void };
  focusMode?: Toggle;
  typewriterScrolling?: Toggle;
  sceneList?: Toggle;
  formatChecks?: Toggle;
  quietChecks?: Toggle;
  viewOptions?(): void;
  formatFixes?: { count: number; fixAll(): void };
  showFormatChecks?(): void;
  /** The sprint's length; `start` once sprints can run. */
  sprint?: { minutes: number; start?(): void };
  writingGoal?(): void;
  parkIdea?(): void;
  showLater?(): void;

  // Help.
  showTour?(): void;
  whatsNew?(): void;
  testerChecklist?(): void;
  sendFeedback?(): void;
  checkForUpdates?(): void;
}

/** What the status bar shows of other areas' state, when they report it. */
export interface ShellStatus {
  save?: SaveStatusHolder;
  /** The count text of the devices syncing with this computer, when any do. */
  devices?: string;
  /** Open parked items. */
  later?: number;
  /** The format checker's issues. */
  checks?: number;
  /** What a file being read is at ("Reading {name}…"). */
  reading?: string;
}
