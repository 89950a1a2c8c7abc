import type { ReactNode } from 'react';
import { useEscape } from './useEscape';

/** A sheet over the workspace with its title and a close button; Escape or a click beside it closes it. */
export function Sheet({ title, testId, className, onClose, children }: {
  title: string;
  testId: string;
  /** Another class beside "sheet", for a sheet that needs its own size. */
  className?: string;
  onClose: () => void;
  children: ReactNode;
}) {
  useEscape(onClose);
  return (
    <div className="sheet-backdrop" onMouseDown={(event) => event.target === event.currentTarget && onClose()}>
      <div className={className ? `sheet ${className}` : 'sheet'} role="dialog" aria-label={title} data-testid={testId}>
        <header className="sheet__head">
          <h2>{title}</h2>
          <button type="button" aria-label="Close" onClick={onClose}>×</button>
        </header>
        {children}
      </div>
    </div>
  );
}
