import type { Cents, ProductionRecord } from '../../core/productionTypes';

/** The post-production lists of the production record, as the core's reader keeps them. */
export interface EditNote {
  id: string;
  timecode: string;
  text: string;
  cut?: string;
  by?: string;
  sceneId?: string;
  done?: boolean;
}

export interface VfxShot {
  id: string;
  code: string;
  description: string;
  status: string;
  vendor?: string;
  due?: string;
  sceneId?: string;
  frames?: number;
}

export interface MusicCue {
  id: string;
  number: string;
  title: string;
  use: string;
  timeIn: string;
  timeOut: string;
  composer?: string;
  publisher?: string;
  pro?: string;
  licensed?: string;
}

export interface Deliverable {
  id: string;
  name: string;
  status: string;
  spec?: string;
  due?: string;
}

export interface AdrCue {
  id: string;
  number: string;
  character: string;
  line: string;
  reason: string;
  status: string;
  sceneId?: string;
  blockId?: string;
  timeIn?: string;
  timeOut?: string;
  newLine?: string;
  notes?: string;
}

export interface CreditEntry {
  role?: string;
  names: string[];
}

export interface CreditSection {
  id: string;
  heading: string;
  entries: CreditEntry[];
}

export interface FestivalEntry {
  id: string;
  festival: string;
  status: string;
  category?: string;
  via?: string;
  deliverables?: string;
  deadline?: string;
  notifyBy?: string;
  fee?: Cents;
  url?: string;
  notes?: string;
}

export type PostCollection = 'editNotes' | 'vfxShots' | 'musicCues' | 'deliverables' | 'adr' | 'credits' | 'festivals';

export interface PostLists {
  editNotes: EditNote[];
  vfxShots: VfxShot[];
  musicCues: MusicCue[];
  deliverables: Deliverable[];
  adr: AdrCue[];
  credits: CreditSection[];
  festivals: FestivalEntry[];
}

function listOf<T>(production: ProductionRecord, name: PostCollection): T[] {
  const list = production[name];
  return Array.isArray(list) ? (list as T[]) : [];
}

/** The seven lists; a collection the record doesn't hold yet is empty. */
export function postLists(production: ProductionRecord): PostLists {
  return {
    editNotes: listOf(production, 'editNotes'),
    vfxShots: listOf(production, 'vfxShots'),
    musicCues: listOf(production, 'musicCues'),
    deliverables: listOf(production, 'deliverables'),
    adr: listOf(production, 'adr'),
    credits: listOf(production, 'credits'),
    festivals: listOf(production, 'festivals'),
  };
}
