import { SaveStatusText } from './project/SaveStatusText';
import type { ShellStatus } from './shell/shellCommands';

/** What the shell tells the status bar about the open script. */
export interface ScriptStatus {
  words: number;
  pages: number;
  /** The page holding the caret, when known. */
  caretPage: number | null;
  inside: boolean;
  focusMode: boolean;
  now: number;
  status: ShellStatus;
  onLater?: () => void;
  onChecks?: () => void;
  onView?: () => void;
}

/** "1,204 words · page 3 of 12", or "12 pages" when the caret's page isn't known. */
export function wordsAndPages(words: number, pages: number, caretPage: number | null): string {
  const where = caretPage !== null && pages > 1 ? `page ${caretPage} of ${pages}` : `${pages} ${pages === 1 ? 'page' : 'pages'}`;
  return `${words.toLocaleString('en-US')} words · ${where}`;
}

export function StatusBar({ coreVersion, hostVersion, script }: { coreVersion: string; hostVersion: string | null; script?: ScriptStatus }) {
  const status = script?.status ?? {};
  return (
    <footer className="status-bar" data-testid="status-bar">
      {script && status.save && <SaveStatusText status={status.save} insideHost={script.inside} />}
      {script && <span data-testid="words-pages">{wordsAndPages(script.words, script.pages, script.caretPage)}</span>}
      {script && status.devices && (
        <button type="button" className="status-bar__button" title="Phones and tablets syncing with this Mac">
          {status.devices}
        </button>
      )}
      {status.reading && <span data-testid="reading-status">{status.reading}</span>}
      <span className="status-bar__spacer" />
      {script && (
        <>
          <button type="button" className="status-bar__button" disabled={!script.onLater} onClick={script.onLater}>
            Later{status.later ? ` · ${status.later}` : ''}
          </button>
          <button type="button" className="status-bar__button" disabled={!script.onChecks} onClick={script.onChecks}>
            Checks{status.checks ? ` · ${status.checks}` : ''}
          </button>
          <button type="button" className="status-bar__button" disabled={!script.onView} onClick={script.onView}>
            {script.focusMode ? 'Focus on' : 'View'}
          </button>
        </>
      )}
      <span data-testid="core-version">Core {coreVersion}</span>
      <span data-testid="host-version">{hostVersion === null ? 'In the browser' : `Desktop ${hostVersion}`}</span>
    </footer>
  );
}
