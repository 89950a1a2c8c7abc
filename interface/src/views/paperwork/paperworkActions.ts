import { attempt } from '../../app/feedback/refusal';
import { productionStoreOf } from '../../app/production/productionStore';
import type { Toast } from '../../app/shell/shellCommands';
import type { WorkspaceStore } from '../../app/workspaceStore';

/** What the releases and permits' controls do; each change is one step of the workspace's history. */
export interface PaperworkActions {
  addProposed(): void;
  add(): void;
  /** Null or empty text removes an optional field. */
  change(id: string, fields: Record<string, unknown>): void;
  remove(id: string, name: string): void;
}

export function paperworkActions(store: WorkspaceStore, toast: Toast | undefined): PaperworkActions {
  const records = productionStoreOf(store);
  const undo = () => void attempt(() => store.run('workspace.undo', { delta: false }));
  return {
    addProposed: () => void attempt(() => records.run('paperwork.addProposed', {})),
    add: () => void attempt(() => records.run('paperwork.add', {})),
    change: (id, fields) => void attempt(() => records.run('budget.update', { collection: 'paperwork', id, fields })),
    remove(id, name) {
      const before = store.version('budget');
      const change = attempt(() => records.run('budget.update', { collection: 'paperwork', id }));
      if (change && change.version !== before) toast?.(`Removed ${name}.`, { undo });
    },
  };
}
