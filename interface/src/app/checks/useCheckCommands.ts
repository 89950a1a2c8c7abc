import { useMemo } from 'react';
import { CoreError } from '../../core/core';
import { setQuietChecks, setShowChecks, useViewOptions } from '../../editor/viewOptions';
import { raiseNotice } from '../feedback/notices';
import type { Toasts } from '../feedback/toasts';
import { showUndoToast } from '../feedback/undoToast';
import type { ShellCommands } from '../shell/shellCommands';
import { useSettledVersionOf, type WorkspaceStore } from '../workspaceStore';
import { fixedToast, settledChecks } from './checks';

type CheckCommands = Required<Pick<ShellCommands, 'formatChecks' | 'quietChecks' | 'showFormatChecks' | 'formatFixes'>> & {
  /** The status bar's count of issues. */
  count: number;
};

/** The checker's menu items and status: the panel, the quiet markers, fix all with its toast. */
export function useCheckCommands(store: WorkspaceStore, toasts: Toasts): CheckCommands {
  const version = useSettledVersionOf(store, 'document');
  const options = useViewOptions();
  return useMemo(() => {
    const { issues, fixAllCount } = settledChecks(store);
    const fixAll = () => {
      try {
        const answer = store.run('checker.fixAll', {});
        if ('unchanged' in answer) return;
        showUndoToast(store, toasts, fixedToast(answer.count), () => store.run('workspace.undo', { delta: false }));
      } catch (error) {
        if (!(error instanceof CoreError)) throw error;
        raiseNotice(error.message);
      }
    };
    return {
      formatChecks: { on: options.showChecks, toggle: () => setShowChecks(!options.showChecks) },
      quietChecks: { on: options.quietChecks, toggle: () => setQuietChecks(!options.quietChecks) },
      showFormatChecks: () => setShowChecks(true),
      formatFixes: { count: fixAllCount, fixAll },
      count: issues.length,
    };
    // The settled version stands for the issues the check answers.
  }, [store, toasts, version, options.showChecks, options.quietChecks]);
}
