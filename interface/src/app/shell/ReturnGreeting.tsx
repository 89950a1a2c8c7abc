import { timeAgo } from './timeAgo';

/** Where the writer left off, as the writing aids remember it. */
export interface ResumeNote {
  at: number;
  docId?: string;
  blockId?: string;
  /** The scene's heading, when known. */
  scene?: string;
  note?: string;
}

/** "Welcome back.", shown when the workspace opens with a resume note. */
export function ReturnGreeting({ resume, docId, now, onPickUp, onDismiss }: {
  resume: ResumeNote;
  docId: string;
  now: number;
  onPickUp: () => void;
  onDismiss: () => void;
}) {
  const where = resume.scene ? `, in ${resume.scene}` : '';
  return (
    <div className="greeting" role="dialog" aria-label="Welcome back." data-testid="return-greeting">
      <h2>Welcome back.</h2>
      <p>You were last here {timeAgo(resume.at, now)}{where}.</p>
      {resume.note && resume.docId === docId && <p>Your note to yourself: “{resume.note}”</p>}
      <div className="greeting__buttons">
        <button type="button" onClick={onPickUp}>Pick up where I left off</button>
        <button type="button" onClick={onDismiss}>Not now</button>
      </div>
    </div>
  );
}
