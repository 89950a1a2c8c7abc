import type { Approval, ApprovalSubject } from '../../core/productionTypes';

/** "Approved by Ada 1/5/2026", with " · changed since" once the content moved on from what was signed. */
export function approvalText(approval: Approval, changed: boolean): string {
  const at = new Date(approval.at);
  const date = Number.isNaN(at.getTime()) ? '' : ` ${at.toLocaleDateString()}`;
  return `${approval.decision === 'changes' ? 'Changes asked' : 'Approved'} by ${approval.by}${date}${changed ? ' · changed since' : ''}`;
}

export interface SignOffProps {
  subject: ApprovalSubject;
  latest: { approval: Approval | null; changed: boolean };
  /** Who signs: the writer's name as the app knows it. */
  name: string;
  onSignOff(): void;
}

/** The latest sign-off of a subject, and "Sign off" while there is none or the content changed since. */
export function SignOff({ subject, latest, name, onSignOff }: SignOffProps) {
  const { approval, changed } = latest;
  return (
    <span className="sign-off" data-testid="sign-off">
      {approval && <span className="sign-off__status">{approvalText(approval, changed)}</span>}
      {(!approval || changed) && (
        <button type="button" title={`Sign off on this ${subject} as ${name}`} onClick={onSignOff}>
          Sign off
        </button>
      )}
    </span>
  );
}
