import { useCallback, useSyncExternalStore } from 'react';
import type { CoreOps, OpName, ProductionRecords } from '../../core/core';
import type { BudgetRecord, ProductionRecord } from '../../core/productionTypes';
import { useWorkspace, type WorkspaceStore } from '../workspaceStore';

interface Memo {
  document: number;
  production: number;
  value: unknown;
}

/**
 * The open project's production and budget records as the views draw them. The core's workspace
 * holds the records, beside the document and under the same undo history; this keeps the copy that
 * last crossed the door. A change answers its new record, which is kept as it is; only a change made
 * some other way (undo, redo, an opened file) makes it read the records again, and then once.
 *
 *     const production = productionStoreOf(store);
 *     production.run('breakdown.tagByName', { sceneId, category: 'props', name: 'Lamp' });
 *     production.records.production.tags; // the lamp's tag, read from the change's answer
 */
export class ProductionStore {
  readonly workspace: WorkspaceStore;
  #records: ProductionRecords | null = null;
  // The store's versions the copy stands for; the core's own may run ahead of a store that wasn't told.
  #seen = { production: -1, budget: -1 };
  #listeners = new Set<() => void>();
  #memo = new Map<string, Memo>();

  constructor(workspace: WorkspaceStore) {
    this.workspace = workspace;
    workspace.subscribe((changed) => {
      if (changed.includes('production') || changed.includes('budget')) for (const listener of [...this.#listeners]) listener();
    });
  }

  /** Both records and their versions; the same object until either record changes. */
  get records(): ProductionRecords {
    const production = this.workspace.version('production');
    const budget = this.workspace.version('budget');
    if (!this.#records || this.#seen.production !== production || this.#seen.budget !== budget) {
      this.#records = this.workspace.core.call('production.get', {});
      this.#seen = { production, budget };
    }
    return this.#records;
  }

  get production(): ProductionRecord {
    return this.records.production;
  }

  /**
   * Runs an operation that may change the records and tells every follower of the workspace. The
   * record a change answers becomes the copy, so it isn't read again.
   */
  run<K extends OpName>(op: K, args: CoreOps[K]['args']): CoreOps[K]['result'] {
    const before = { production: this.workspace.version('production'), budget: this.workspace.version('budget') };
    try {
      const result = this.workspace.core.call(op, args);
      this.#take(result, before);
      return result;
    } finally {
      this.workspace.refresh();
    }
  }

  /**
   * A read-only answer that depends on the script and the records, asked again only when either moved.
   * `settled` follows the script only once typing pauses, as the page's marks do.
   */
  query<K extends OpName>(op: K, args: CoreOps[K]['args'], options: { settled?: boolean } = {}): CoreOps[K]['result'] {
    const key = `${op}\u0000${JSON.stringify(args)}`;
    const document = options.settled ? this.workspace.settledVersion('document') : this.workspace.version('document');
    const production = this.workspace.version('production');
    const memo = this.#memo.get(key);
    if (memo && memo.production === production && (memo.document === document || (options.settled && memo.document >= document))) {
      return memo.value as CoreOps[K]['result'];
    }
    const value = this.workspace.core.call(op, args);
    this.#memo.set(key, { document: this.workspace.version('document'), production, value });
    return value;
  }

  /** Calls `listener` after every change of either record, whatever made it; answers the unsubscribe. */
  subscribe(listener: () => void): () => void {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }

  // A change that answers its record: it stands for the record from here, so nothing is read again.
  // The budget stays what it was unless the change moved it too (paperwork of older data does).
  // A budget change answers its budget the same way, the production record staying what it was.
  #take(result: unknown, before: { production: number; budget: number }): void {
    if (typeof result !== 'object' || result === null) return;
    const change = result as { production?: unknown; budget?: unknown; version?: unknown };
    if (typeof change.version !== 'number') return;
    const isRecord = (value: unknown) => typeof value === 'object' && value !== null;
    const part = isRecord(change.production) ? 'production' : isRecord(change.budget) ? 'budget' : null;
    if (!part) return;
    const versions = this.workspace.core.call('workspace.versions', {});
    const known = this.#records && this.#seen.production === before.production && this.#seen.budget === before.budget;
    if (!known) return;
    if (part === 'production') {
      if (versions.production !== change.version || versions.budget !== before.budget) return;
      this.#records = { ...this.#records!, production: change.production as ProductionRecord, productionVersion: change.version };
    } else {
      if (versions.budget !== change.version || versions.production !== before.production) return;
      this.#records = { ...this.#records!, budget: change.budget as BudgetRecord, budgetVersion: change.version };
    }
    this.#seen = { production: versions.production, budget: versions.budget };
  }
}

const stores = new WeakMap<WorkspaceStore, ProductionStore>();

/** The one production store of a workspace. */
export function productionStoreOf(workspace: WorkspaceStore): ProductionStore {
  let store = stores.get(workspace);
  if (!store) {
    store = new ProductionStore(workspace);
    stores.set(workspace, store);
  }
  return store;
}

/** The production store of the workspace in context. */
export function useProductionStore(): ProductionStore {
  return productionStoreOf(useWorkspace());
}

/** Both records; the component draws again whenever either changes (a change, undo, redo, an opened file). */
export function useProduction(): ProductionRecords {
  const store = useProductionStore();
  const subscribe = useCallback((onChange: () => void) => store.subscribe(onChange), [store]);
  const records = () => store.records;
  return useSyncExternalStore(subscribe, records, records);
}
