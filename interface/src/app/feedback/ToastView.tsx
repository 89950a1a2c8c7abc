import { useSyncExternalStore } from 'react';
import type { Toasts } from './toasts';

/** The toast showing now, if any, with its Undo or its action and "Later". */
export function ToastView({ toasts }: { toasts: Toasts }) {
  const toast = useSyncExternalStore(
    (onChange) => toasts.subscribe(onChange),
    () => toasts.current,
  );
  if (!toast) return null;
  return (
    <div className="toast" role="status" data-testid="toast">
      <span className="toast__message" data-testid="toast-message">{toast.message}</span>
      {toast.undo && (
        <button type="button" onClick={() => toasts.undo()}>
          Undo
        </button>
      )}
      {toast.action && (
        <>
          <button type="button" onClick={() => toasts.runAction()}>
            {toast.action.label}
          </button>
          <button type="button" onClick={() => toasts.dismiss(toast.id)}>
            Later
          </button>
        </>
      )}
    </div>
  );
}
