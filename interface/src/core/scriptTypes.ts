/** The script document as the core hands it over (its JSON form). */

export type BlockType =
  | 'scene_heading' | 'action' | 'character' | 'parenthetical' | 'dialogue' | 'transition'
  | 'shot' | 'centered' | 'lyric' | 'section' | 'synopsis' | 'note' | 'page_break'
  | 'act_break' | 'act_end' | 'chapter_heading' | 'paragraph' | 'scene_break' | 'av_row' | (string & {});

export interface StyleRun {
  start: number;
  end: number;
  bold?: boolean;
  italic?: boolean;
  underline?: boolean;
}

export interface Block {
  id: string;
  type: BlockType;
  text: string;
  styles?: StyleRun[];
  extension?: string;
  dual?: boolean;
  sceneNumber?: string;
  omitted?: boolean;
  depth?: number;
  revision?: string;
  audio?: string;
  seconds?: number;
  [field: string]: unknown;
}

export interface TitlePage {
  title?: string;
  credit?: string;
  authors?: string[];
  source?: string;
  draftDate?: string;
  contact?: string;
  [field: string]: unknown;
}

export interface ScriptDocument {
  id: string;
  format: string;
  titlePage: TitlePage;
  blocks: Block[];
  [field: string]: unknown;
}

/** A change of one block, as the editor and the core speak of it. */
export type BlockEdit =
  | { kind: 'update'; blockId: string; changes: Partial<Omit<Block, 'id'>> }
  | { kind: 'insert'; afterId: string | null; block: Partial<Block> & { type: BlockType; text: string } }
  | { kind: 'delete'; blockId: string };

/** How the editor gets from what it shows to the current document with the least change. */
export interface DocumentDelta {
  base: number;
  version: number;
  prefix: number;
  suffix: number;
  blocks: Block[];
  changed: { index: number; changes: Partial<Record<keyof Block, unknown>> }[];
  fields?: Partial<Record<string, unknown>>;
}

export interface History {
  canUndo: boolean;
  canRedo: boolean;
  undoSteps: number;
  redoSteps: number;
}

/** A run of text on a PDF page: its baseline start in points from the bottom-left corner. */
export interface PositionedItem {
  str: string;
  x: number;
  y: number;
  width: number;
  height: number;
}

/** A PDF page as its reader (or OCR) hands it over: the size in points and the horizontal text. */
export interface PositionedPage {
  width: number;
  height: number;
  items: PositionedItem[];
}

/** One printed line of a laid-out source (Word, RTF, plain text). */
export interface LayoutLine {
  text: string;
  indent: number;
  gapBefore?: boolean;
  centered?: boolean;
  right?: boolean;
  page?: number;
  style?: string;
}
