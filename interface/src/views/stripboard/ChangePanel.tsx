import { useEffect, useMemo, useState } from 'react';
import type { Alert } from '../../core/productionTypes';
import { raiseNotice } from '../../app/feedback/notices';
import type { Started } from '../../app/startup';
import { useWorkspace } from '../../app/workspaceStore';
import { copyText } from '../../platform/clipboard';
import { plural } from './board';
import { alertContacts, mailAddresses, mailLink, type ContactLike } from './changeMail';

export interface ChangePanelProps {
  tracking: boolean;
  changes: Alert[];
  contacts: ContactLike[];
  title: string;
  onTrack(): void;
  onTold(alerts: Alert[]): void;
  /** Opens a mail link in the desktop's mail program; absent in a browser, where the link opens itself. */
  openMail?: (url: string) => void;
}

const copiedMilliseconds = 2_000;

/** Inside the desktop app, mail links open in the mail program through the host; a browser opens them itself. */
export function useMailOpener(host: Started['host']): ((url: string) => void) | undefined {
  return useMemo(
    () =>
      host.inside
        ? (url: string) => {
            host.invoke('plugin:opener|open_url', { url }).catch((error: unknown) => raiseNotice(error instanceof Error ? error.message : String(error)));
          }
        : undefined,
    [host],
  );
}

/** What moved since people were last told, who to tell, and the message to send them. */
export function ChangePanel({ tracking, changes, contacts, title, onTrack, onTold, openMail }: ChangePanelProps) {
  const store = useWorkspace();
  const [copied, setCopied] = useState(false);
  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), copiedMilliseconds);
    return () => clearTimeout(timer);
  }, [copied]);
  const told = useMemo(() => {
    if (changes.length === 0) return null;
    const message = store.core.call('schedule.changeMessage', { alerts: changes, title });
    const people = alertContacts(changes, contacts);
    const addresses = mailAddresses(people);
    return { message, addresses, link: mailLink(addresses, `${title}: schedule changes`, message) };
  }, [store, changes, contacts, title]);

  if (!tracking) {
    return (
      <p className="change-panel change-panel--off" data-testid="change-panel">
        <button type="button" className="link-button" onClick={onTrack}>
          Track schedule changes from here
        </button>{' '}
        and Quillane will list what moves, and who to tell.
      </p>
    );
  }
  if (!told) {
    return (
      <p className="change-panel change-panel--quiet" data-testid="change-panel">
        Tracking schedule changes: nothing to tell people about yet.
      </p>
    );
  }
  const names = new Map(contacts.map((contact) => [contact.id, contact.name ?? '']));
  return (
    <section className="change-panel" data-testid="change-panel" aria-labelledby="change-panel-heading">
      <h3 id="change-panel-heading">{plural(changes.length, 'change', 'changes')} to tell people about</h3>
      <ul>
        {changes.map((alert) => {
          const who = alert.contactIds.map((id) => names.get(id)).filter((name): name is string => !!name);
          return (
            <li key={alert.id}>
              {alert.text}
              {who.length > 0 && <span className="change-panel__who"> {who.join(', ')}</span>}
            </li>
          );
        })}
      </ul>
      <div className="change-panel__actions">
        <button
          type="button"
          onClick={() => {
            void copyText(told.message).then((ok) => ok && setCopied(true));
          }}
        >
          {copied ? 'Copied' : 'Copy the message'}
        </button>
        {told.addresses.length > 0 ? (
          <a
            className="button"
            href={told.link}
            onClick={(event) => {
              if (!openMail) return;
              event.preventDefault();
              openMail(told.link);
            }}
          >
            Write to {told.addresses.length} in Mail
          </a>
        ) : (
          <button type="button" disabled title="No one affected has an e-mail address in Cast and crew.">
            Write to 0 in Mail
          </button>
        )}
        <button type="button" onClick={() => onTold(changes)}>
          Done, they know
        </button>
      </div>
    </section>
  );
}
