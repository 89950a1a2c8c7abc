import { useMemo } from 'react';
import { raiseNotice } from '../../app/feedback/notices';
import { productionStoreOf } from '../../app/production/productionStore';
import type { Toast } from '../../app/shell/shellCommands';
import { useWorkspace, type WorkspaceStore } from '../../app/workspaceStore';
import { CoreError, type CoreOps, type OpName } from '../../core/core';

export type PeopleCollection = 'contacts' | 'candidates' | 'locations';

/** The changes of the people and places; each is one step of the workspace's history. */
export interface PeopleActions {
  /** Runs a change; a refusal goes to the notice bar and answers null. */
  run<K extends OpName>(op: K, args: CoreOps[K]['args']): CoreOps[K]['result'] | null;
  /** Changes some fields; null or empty text clears one. Changes with the same `groupKey` in a row undo as one. */
  update(collection: PeopleCollection, id: string, fields: Record<string, unknown>, groupKey?: string): void;
  /** Removes a record and says so in a toast whose Undo brings it back. */
  remove(collection: PeopleCollection, id: string, message: string): void;
  /** "Cast as": the core's toast, with Undo. */
  castAs(candidateId: string): void;
}

export function peopleActions(store: WorkspaceStore, toast: Toast | undefined): PeopleActions {
  const records = productionStoreOf(store);
  const attempt = <T,>(work: () => T): T | null => {
    try {
      return work();
    } catch (error) {
      if (!(error instanceof CoreError)) throw error;
      raiseNotice(error.message);
      return null;
    }
  };
  const run = <K extends OpName>(op: K, args: CoreOps[K]['args']) => attempt(() => records.run(op, args));
  const undo = () => void attempt(() => store.run('workspace.undo', { delta: false }));
  return {
    run,
    update: (collection, id, fields, groupKey) => void run('production.update', { collection, id, fields, ...(groupKey ? { groupKey } : {}) }),
    remove(collection, id, message) {
      const before = store.version('production');
      const change = run('production.update', { collection, id });
      if (change && change.version !== before) toast?.(message, { undo });
    },
    castAs(candidateId) {
      const change = run('casting.castAs', { candidateId });
      if (change) toast?.(change.message, { undo });
    },
  };
}

export function usePeopleActions(toast: Toast | undefined): PeopleActions {
  const store = useWorkspace();
  return useMemo(() => peopleActions(store, toast), [store, toast]);
}
