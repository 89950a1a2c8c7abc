import { useCallback } from 'react';
import { raiseNotice } from '../../app/feedback/notices';
import { useProductionStore } from '../../app/production/productionStore';
import { CoreError, type CoreOps, type OpName } from '../../core/core';

/**
 * Runs a change of the breakdown; a refusal, or what a change says it left out, goes to the notice
 * bar. Answers the change's answer, or null when it was refused.
 */
export function useBreakdownRun(): <K extends OpName>(op: K, args: CoreOps[K]['args']) => CoreOps[K]['result'] | null {
  const production = useProductionStore();
  return useCallback(
    <K extends OpName>(op: K, args: CoreOps[K]['args']) => {
      try {
        const result = production.run(op, args);
        const message = typeof result === 'object' && result !== null ? (result as { message?: unknown }).message : undefined;
        if (typeof message === 'string' && message) raiseNotice(message);
        return result;
      } catch (error) {
        if (!(error instanceof CoreError)) throw error;
        raiseNotice(error.message);
        return null;
      }
    },
    [production],
  );
}
