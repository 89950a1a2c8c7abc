/** One caption: index from 1, start and end in seconds, one or two lines. */
export interface Caption {
  index: number;
  start: number;
  end: number;
  lines: string[];
}

/** The first 200 captions, how many there are, where the last ends, and whether the start was read. */
export interface CaptionList {
  captions: Caption[];
  count: number;
  end: number | null;
  startValid: boolean;
}

export interface CaptionArgs {
  /** "HH:MM:SS"; a text that doesn't read counts as 0 and `startValid` is false. */
  start?: string;
  lineLength?: 32 | 37 | 42;
  nameSpeakers?: boolean;
}

/** A character's speech offered under "Add lines from the script for". */
export interface AdrSpeech {
  sceneId: string | null;
  sceneNumber: string | null;
  text: string;
  blockId: string;
  added: boolean;
}

export interface FestivalSummary {
  fees: number | string;
  /** Ids of planned entries due today or later, soonest first. */
  upcoming: string[];
  waiting: string[];
  accepted: string[];
}

export type MediaKind = 'image' | 'video' | 'audio' | 'pdf' | 'model' | 'other';
export type MediaCategory = 'previs' | 'animatic' | 'storyboard' | 'lookbook' | 'location' | 'reference' | 'other';

export interface MediaEntry {
  id: string;
  kind: MediaKind;
  category: MediaCategory;
  name: string;
  mime: string;
  size: number;
  uri: string;
  sceneId?: string;
  shotId?: string;
  notes?: string;
  createdAt: string;
}

export interface Frame {
  id: string;
  sceneId: string;
  order: number;
  caption: string;
  assetId?: string;
  shotSize?: string;
  movement?: string;
  seconds?: number;
  cameraNotes?: string;
}

export interface PrevisRecord {
  media: MediaEntry[];
  frames: Frame[];
}

/** How a card may show a stored file; never as a page of the app. */
export type PreviewKind = 'image' | 'video' | 'audio' | 'pdf' | 'download' | 'missing';
