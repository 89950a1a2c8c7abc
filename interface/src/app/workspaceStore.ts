import { createContext, useCallback, useContext, useSyncExternalStore } from 'react';
import type { Core, CoreOps, OpName } from '../core/core';

/** The parts of the open project a view can follow. */
export type Part = 'document' | 'production' | 'budget';
type Versions = Record<Part, number>;

/** How long typing must pause before views that follow the settled version hear of it. */
export const settleMilliseconds = 300;

/**
 * The interface's handle on the core's workspace. It keeps no copy of the project: only the
 * version of each part, so views know when to ask again, and answers of queries memoised per
 * version. Anything that may change the project goes through `run`, so subscribers hear of it.
 *
 *     const store = new WorkspaceStore(core);
 *     store.run('document.new', { format: 'feature' });
 *     store.query('document', 'pages.count', {}); // asked once per document version
 */
export class WorkspaceStore {
  readonly core: Core;
  #versions: Versions;
  #listeners = new Set<(changed: Part[]) => void>();
  #memo = new Map<string, { version: number; value: unknown }>();
  // What views derived from the whole project (status bar, palette, menus) last drew from; it
  // follows typing only once typing pauses, so a keystroke never waits for them.
  #settled: Versions;
  #settledListeners = new Set<() => void>();
  #cancelSettle: (() => void) | undefined;

  constructor(core: Core) {
    this.core = core;
    this.#versions = core.call('workspace.versions', {});
    this.#settled = this.#versions;
  }

  version(part: Part): number {
    return this.#versions[part];
  }

  /** Runs an operation that may change the project, then tells the subscribers what changed. */
  run<K extends OpName>(op: K, args: CoreOps[K]['args']): CoreOps[K]['result'] {
    try {
      return this.core.call(op, args);
    } finally {
      this.refresh();
    }
  }

  /**
   * Asks the core for the parts' versions and tells the subscribers about those that moved. A change
   * made by typing settles once the typing pauses; a whole new script (`pageFirst`) once the frame
   * showing its page is drawn, so a long script's page isn't kept waiting for the views derived from
   * all of it; any other change settles at once.
   */
  refresh(options: { typing?: boolean; pageFirst?: boolean } = {}): void {
    const next = this.core.call('workspace.versions', {});
    const changed = (Object.keys(next) as Part[]).filter((part) => next[part] !== this.#versions[part]);
    if (changed.length > 0) {
      this.#versions = next;
      for (const listener of [...this.#listeners]) listener(changed);
    }
    this.#cancelSettle?.();
    this.#cancelSettle = undefined;
    if (options.typing) this.#settleLater(settleMilliseconds);
    else if (options.pageFirst && typeof requestAnimationFrame === 'function') {
      const frame = requestAnimationFrame(() => this.#settleLater(0));
      this.#cancelSettle = () => cancelAnimationFrame(frame);
    } else this.#settle();
  }

  #settleLater(milliseconds: number): void {
    const timer = setTimeout(() => this.#settle(), milliseconds);
    this.#cancelSettle = () => clearTimeout(timer);
  }

  #settle(): void {
    this.#cancelSettle = undefined;
    if ((Object.keys(this.#versions) as Part[]).every((part) => this.#versions[part] === this.#settled[part])) return;
    this.#settled = this.#versions;
    for (const listener of [...this.#settledListeners]) listener();
  }

  settledVersion(part: Part): number {
    return this.#settled[part];
  }

  subscribeSettled(listener: () => void): () => void {
    this.#settledListeners.add(listener);
    return () => this.#settledListeners.delete(listener);
  }

  /** Like `query`, but while typing goes on it answers what it answered for the settled version. */
  settledQuery<K extends OpName>(part: Part, op: K, args: CoreOps[K]['args']): CoreOps[K]['result'] {
    const memo = this.#memo.get(`${op}\u0000${JSON.stringify(args)}`);
    if (memo && memo.version >= this.#settled[part]) return memo.value as CoreOps[K]['result'];
    return this.query(part, op, args);
  }

  /** A read-only answer, asked again only when the part it depends on has a new version. */
  query<K extends OpName>(part: Part, op: K, args: CoreOps[K]['args']): CoreOps[K]['result'] {
    const key = `${op}\u0000${JSON.stringify(args)}`;
    const version = this.#versions[part];
    const memo = this.#memo.get(key);
    if (memo && memo.version === version) return memo.value as CoreOps[K]['result'];
    const value = this.core.call(op, args);
    this.#memo.set(key, { version, value });
    return value;
  }

  /** Calls `listener` with the parts that changed after each change; answers the unsubscribe. */
  subscribe(listener: (changed: Part[]) => void): () => void {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }
}

export const WorkspaceContext = createContext<WorkspaceStore | null>(null);

export function useWorkspace(): WorkspaceStore {
  const store = useContext(WorkspaceContext);
  if (!store) throw new Error('useWorkspace outside a WorkspaceContext');
  return store;
}

/** Re-renders the component when the part's settled version moves, and answers that version. */
export function useSettledVersion(part: Part): number {
  return useSettledVersionOf(useWorkspace(), part);
}

/** `useSettledVersion` for a store held outside its context (the frame that provides it). */
export function useSettledVersionOf(store: WorkspaceStore, part: Part): number {
  const subscribe = useCallback((onChange: () => void) => store.subscribeSettled(onChange), [store]);
  return useSyncExternalStore(subscribe, () => store.settledVersion(part));
}

/** Re-renders the component whenever the part gets a new version, and answers that version. */
export function usePartVersion(part: Part): number {
  const store = useWorkspace();
  const subscribe = useCallback((onChange: () => void) => store.subscribe(onChange), [store]);
  const version = () => store.version(part);
  return useSyncExternalStore(subscribe, version, version);
}
