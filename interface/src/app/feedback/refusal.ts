import { CoreError } from '../../core/core';
import { raiseNotice } from './notices';

/** Runs a change the core may refuse: a refusal goes to the notice bar in the core's words and answers undefined. */
export function attempt<T>(run: () => T): T | undefined {
  try {
    return run();
  } catch (error) {
    if (!(error instanceof CoreError)) throw error;
    raiseNotice(error.message);
    return undefined;
  }
}
