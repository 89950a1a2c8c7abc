import { createRoot } from 'react-dom/client';
import { start } from './app/startup';
import { WorkspaceFrame } from './app/WorkspaceFrame';
import { StartupFailure } from './app/StartupFailure';
import './app/frame.css';

const root = createRoot(document.getElementById('root')!);

start().then(
  (started) => root.render(<WorkspaceFrame started={started} />),
  (reason: unknown) => root.render(<StartupFailure reason={reason instanceof Error ? reason.message : String(reason)} />),
);
