import { SaveStatusText } from './project/SaveStatusText';
import type { SaveStatusHolder } from './project/saveStatus';

export function StatusBar({
  coreVersion,
  hostVersion,
  saveStatus,
}: {
  coreVersion: string;
  hostVersion: string | null;
  saveStatus: SaveStatusHolder;
}) {
  return (
    <footer className="status-bar" data-testid="status-bar">
      <SaveStatusText status={saveStatus} insideHost={hostVersion !== null} />
      <span className="status-bar__spacer" />
      <span data-testid="core-version">Core {coreVersion}</span>
      <span data-testid="host-version">{hostVersion === null ? 'In the browser' : `Desktop ${hostVersion}`}</span>
    </footer>
  );
}
