import type { CoreOps } from '../../core/core';
import type { Alert } from '../../core/productionTypes';
import { productionStoreOf } from '../../app/production/productionStore';
import type { Toast } from '../../app/shell/shellCommands';
import type { WorkspaceStore } from '../../app/workspaceStore';
import { attempt } from '../../app/feedback/refusal';

type ReshapeOp = 'schedule.moveStrip' | 'schedule.endDay' | 'schedule.mergeDay';

/** What the board's controls do; each is one step of the workspace's history. */
export interface BoardActions {
  draft(): void;
  move(from: number, to: number): boolean;
  endDay(index: number): void;
  mergeDay(index: number): void;
  setDate(dayId: string, date: string): void;
  track(): void;
  told(alerts: Alert[]): void;
  signOff(name: string): void;
}

/**
 * The board's controls over the core. Moves, new breaks and merges say what they did in a toast
 * whose Undo takes the step back; a refusal from the core is shown as it is said.
 */
export function boardActions(store: WorkspaceStore, toast: Toast | undefined): BoardActions {
  const records = productionStoreOf(store);
  const undo = () => attempt(() => store.run('workspace.undo', { delta: false }));
  const reshape = <K extends ReshapeOp>(op: K, args: CoreOps[K]['args']): boolean => {
    const change = attempt(() => records.run(op, args));
    if (!change?.message) return false;
    toast?.(change.message, { undo });
    return true;
  };
  return {
    draft: () => void attempt(() => records.run('schedule.firstPass', { name: 'Shooting schedule' })),
    move: (from, to) => reshape('schedule.moveStrip', { from, to }),
    endDay: (index) => void reshape('schedule.endDay', { index }),
    mergeDay: (index) => void reshape('schedule.mergeDay', { index }),
    setDate: (dayId, date) => void attempt(() => records.run('schedule.setDate', { dayId, date: date === '' ? null : date })),
    track: () => void attempt(() => records.run('schedule.track', {})),
    told: (alerts) => void attempt(() => records.run('schedule.told', { alerts })),
    signOff: (name) => void attempt(() => records.run('approval.signOff', { subject: 'schedule', name })),
  };
}
