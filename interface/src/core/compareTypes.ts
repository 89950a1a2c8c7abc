import type { BlockType, ScriptDocument } from './scriptTypes';
import type { ProductionRecord } from './productionTypes';

/** How a scene, a line or a run of words fared from one draft to the next. */
export type CompareMark = 'same' | 'changed' | 'added' | 'cut';

export interface WordRun {
  mark: 'same' | 'added' | 'cut';
  text: string;
}

/** One block in a comparison; `text` ends with a line feed and the audio when the block has audio. */
export interface ComparedLine {
  mark: CompareMark;
  type: BlockType;
  text: string;
  /** Only on changed lines. */
  runs?: WordRun[];
}

export interface ComparisonEntry {
  mark: CompareMark;
  /** In capitals; "Before the first scene" or "The script" for the text outside scenes. */
  heading: string;
  oldHeading?: string;
  number?: string;
  lines: ComparedLine[];
  wordsAdded: number;
  wordsCut: number;
}

export interface Comparison {
  entries: ComparisonEntry[];
  added: number;
  cut: number;
  changed: number;
  same: number;
  wordsAdded: number;
  wordsCut: number;
}

/** One scene of the new-draft summary. */
export interface DraftChange {
  kind: CompareMark;
  sceneId: string;
  number?: string;
  heading: string;
  tags: number;
  lostTags: string[];
}

export interface NewDraftPreview {
  changes: DraftChange[];
  counts: { same: number; changed: number; added: number; cut: number; cutTags: number; lostTags: number };
  /** The project holds tags, scene breakdowns, shots or schedules. */
  productionWork: boolean;
}

export interface BroughtInDraft {
  document: ScriptDocument;
  version: number;
  production: ProductionRecord;
  productionVersion: number;
  changes: DraftChange[];
}
