/** What the desktop host reports of a file the page handed it as a download. */
export interface DownloadOutcome {
  state: 'finished' | 'failed';
  /** Where it was written, in the Downloads folder under a name never used before. */
  path?: string;
  name?: string;
  reason?: string;
}

/** The last part of a path, whichever separator it uses. */
function fileName(path: string): string {
  return path.split(/[\\/]/).pop() ?? path;
}

/**
 * What the writer is told: where an export landed (its name may have gained " (2)"), or why it
 * didn't. Null for an outcome the host doesn't send.
 */
export function downloadMessage(outcome: DownloadOutcome): { kind: 'toast' | 'notice'; text: string } | null {
  const name = outcome.path ? fileName(outcome.path) : (outcome.name ?? '');
  if (outcome.state === 'finished') return { kind: 'toast', text: `Exported “${name}” to Downloads.` };
  if (outcome.state !== 'failed') return null;
  const reason = outcome.reason?.trim();
  const what = name ? `“${name}”` : 'The export';
  return { kind: 'notice', text: `${what} could not be saved to Downloads.${reason ? ` ${reason}` : ''}` };
}
