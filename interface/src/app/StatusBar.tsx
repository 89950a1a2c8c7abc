export function StatusBar({ coreVersion, hostVersion }: { coreVersion: string; hostVersion: string | null }) {
  return (
    <footer className="status-bar" data-testid="status-bar">
      <span className="status-bar__spacer" />
      <span data-testid="core-version">Core {coreVersion}</span>
      <span data-testid="host-version">{hostVersion === null ? 'In the browser' : `Desktop ${hostVersion}`}</span>
    </footer>
  );
}
