import type { Door } from './wasmDoor';

/** A sentence from the core, meant for the user as it stands. */
export class CoreError extends Error {
  override name = 'CoreError';
}

/** Every operation of the core with its arguments and its answer. */
export interface CoreOps {
  'app.version': { args: Record<string, never>; result: string };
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
