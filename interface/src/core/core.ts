import type { Door } from './wasmDoor';
import type { Block, BlockEdit, DocumentDelta, History, ScriptDocument } from './scriptTypes';

/** A sentence from the core, meant for the user as it stands. */
export class CoreError extends Error {
  override name = 'CoreError';
}

/** Every operation of the core with its arguments and its answer. */
type NoArgs = Record<string, never>;
type Step = (DocumentDelta & History) | ({ unchanged: true } & History);

export interface CoreOps {
  'app.version': { args: NoArgs; result: string };
  'workspace.versions': { args: NoArgs; result: { document: number } };
  'workspace.history': { args: NoArgs; result: History };
  'workspace.editorDocument': { args: NoArgs; result: { version: number; document: ScriptDocument } };
  'workspace.editorDelta': { args: NoArgs; result: DocumentDelta };
  'workspace.editorChange': {
    args: { edits: BlockEdit[]; groupKey?: string; at?: number };
    result: { unchanged: true } | { version: number; fixes: { index: number; changes: Record<string, unknown> }[] };
  };
  'workspace.undo': { args: NoArgs; result: Step };
  'workspace.redo': { args: NoArgs; result: Step };
  'document.get': { args: NoArgs; result: { version: number; document: ScriptDocument } };
  'document.open': { args: { text: string; fileName?: string }; result: unknown };
  'document.new': { args: { format: string }; result: { version: number; id: string } };
  'document.newFromTemplate': { args: { template: string }; result: { version: number; id: string } };
  'fountain.readSampleScript': { args: NoArgs; result: ScriptDocument };
  'document.getFormat': { args: NoArgs; result: { format: string; kind: 'screen' | 'prose' | 'av' } };
  'document.setSpot': {
    args: { length?: number; client?: string; product?: string; adCode?: string; version?: string };
    result: { unchanged: true } | { version: number };
  };
  'formats.list': { args: NoArgs; result: unknown[] };
  'pages.formatMetrics': { args: { format?: string }; result: unknown };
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
  'speeches.list': {
    args: { name?: string };
    result: {
      cueId: string;
      cueIndex: number;
      name: string;
      extension: string | null;
      sceneId: string | null;
      heading: string;
      lineIds: string[];
      words: number;
    }[];
  };
  'characters.listNames': { args: NoArgs; result: string[] };
  'characters.rename': { args: { oldName: string; newName: string }; result: { unchanged: true } | { version: number; count: number; message: string } };
  'document.applyEdits': { args: { edits: BlockEdit[] }; result: { unchanged: true } | { version: number } };
  'revisions.colours': { args: NoArgs; result: { id: string; name: string; colour: string }[] };
  'document.getBlocks': { args: { ids: string[] }; result: Block[] };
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
