import { attempt } from '../../app/feedback/refusal';
import { productionStoreOf } from '../../app/production/productionStore';
import type { Toast } from '../../app/shell/shellCommands';
import type { WorkspaceStore } from '../../app/workspaceStore';
import { exportReport } from '../breakdown/reportExports';

/** What the gear list's controls do; each change is one step of the workspace's history. */
export interface GearActions {
  addSuggested(): void;
  add(): void;
  /** Null or empty text removes an optional field. */
  change(id: string, fields: Record<string, unknown>): void;
  remove(id: string, name: string): void;
  exportCsv(): void;
}

export function gearActions(store: WorkspaceStore, toast: Toast | undefined): GearActions {
  const records = productionStoreOf(store);
  const undo = () => void attempt(() => store.run('workspace.undo', { delta: false }));
  return {
    addSuggested: () => void attempt(() => records.run('gear.addSuggested', {})),
    add: () => void attempt(() => records.run('gear.add', {})),
    change: (id, fields) => void attempt(() => records.run('production.update', { collection: 'gear', id, fields })),
    remove(id, name) {
      const before = store.version('production');
      const change = attempt(() => records.run('production.update', { collection: 'gear', id }));
      if (change && change.version !== before) toast?.(`Removed ${name}.`, { undo });
    },
    exportCsv: () => void exportReport(store.core, 'report.gear', {}),
  };
}
