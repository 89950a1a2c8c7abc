import { useEffect, useRef, useSyncExternalStore } from 'react';
import type { Host } from '../../platform/host';
import type { CloseWarning } from './closeWarning';
import * as messages from './messages';
import type { ProjectCommands } from './projectCommands';

/** Asks before the window closes on work that only the window holds: keep it as a copy, close, or stay. */
export function CloseWarningDialog({
  warning,
  commands,
  host,
}: {
  warning: CloseWarning;
  commands: ProjectCommands;
  host: Host;
}) {
  const open = useSyncExternalStore(
    (onChange) => warning.subscribe(onChange),
    () => warning.open,
  );
  const dialog = useRef<HTMLDialogElement>(null);
  useEffect(() => {
    const element = dialog.current;
    if (open && element && !element.open) element.showModal();
  }, [open]);
  if (!open) return null;
  return (
    <dialog
      ref={dialog}
      className="close-warning"
      aria-label={messages.closeWarningTitle}
      onClose={() => warning.hide()}
      data-testid="close-warning"
    >
      <h2>{messages.closeWarningTitle}</h2>
      <p>{messages.closeWarningText}</p>
      <form method="dialog">
        <button type="submit" data-testid="close-warning-copy" onClick={() => commands.saveCopy()} autoFocus>
          {messages.closeWarningCopy}
        </button>
        <button
          type="submit"
          data-testid="close-warning-close"
          onClick={() => void host.invoke('plugin:window|close_ready')}
        >
          {messages.closeWarningClose}
        </button>
        <button type="submit" data-testid="close-warning-stay">
          {messages.closeWarningStay}
        </button>
      </form>
    </dialog>
  );
}
