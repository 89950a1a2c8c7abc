import { useEffect, useRef, useSyncExternalStore } from 'react';
import { backupFormats, backupIntervals } from './backupSettings';
import type { BackupSchedule } from './backupSchedule';
import './backups.css';

export const backupsExplanation =
  'Quillane already saves your project as you write and keeps earlier versions. Backups also put copies in a folder you choose: another drive, or an iCloud Drive, Dropbox or Google Drive folder so they reach the cloud.';
export const backupsOutsideHost = 'Backups to a folder work in the Mac app. Here, use File > Save a copy of the project.';

/** A path with its home-folder part shown as "~". */
export function shownPath(path: string): string {
  return path.replace(/^\/(?:home|Users)\/[^/]+(?=\/|$)/, '~');
}

function dateTime(at: number): string {
  return new Date(at).toLocaleString(undefined, { dateStyle: 'medium', timeStyle: 'short' });
}

/** The panel "Backups": the folder, the formats, how often, and Back up now with its status. */
export function BackupsPanel({ schedule, onClose }: { schedule: BackupSchedule | null; onClose: () => void }) {
  const dialog = useRef<HTMLDialogElement>(null);
  useEffect(() => {
    const element = dialog.current;
    if (element && !element.open) element.showModal();
  }, []);
  const state = useSyncExternalStore(
    (listener) => schedule?.subscribe(listener) ?? (() => {}),
    () => schedule?.state ?? null,
  );

  let body;
  if (!schedule || !state) {
    body = <p>{backupsOutsideHost}</p>;
  } else {
    const { settings, folder, busy } = state;
    const status = settings.lastError ?? (settings.last ? `Last backup ${dateTime(settings.last)}` : folder !== null ? 'No backup yet.' : '');
    body = (
      <>
        <p>{backupsExplanation}</p>
        {folder !== null ? (
          <div className="backups__folder">
            <span data-testid="backup-folder">{shownPath(folder)}</span>
            <button type="button" onClick={() => void schedule.chooseFolder()}>Change…</button>
            <button type="button" onClick={() => void schedule.forgetFolder()}>Stop using it</button>
          </div>
        ) : (
          <button type="button" onClick={() => void schedule.chooseFolder()}>Choose a folder…</button>
        )}
        <fieldset>
          <legend>Save as</legend>
          {backupFormats.map((format) => (
            <label key={format.id}>
              <input
                type="checkbox"
                checked={settings.formats.includes(format.id)}
                onChange={(event) => {
                  const formats = backupFormats.map((entry) => entry.id).filter((id) =>
                    id === format.id ? event.target.checked : settings.formats.includes(id));
                  void schedule.change({ formats });
                }}
              />
              {format.label}
            </label>
          ))}
        </fieldset>
        <label>
          How often{' '}
          <select value={settings.every} onChange={(event) => void schedule.change({ every: Number(event.target.value) })}>
            {backupIntervals.map((interval) => (
              <option key={interval.minutes} value={interval.minutes}>{interval.label}</option>
            ))}
          </select>
        </label>
        <label>
          <input type="checkbox" checked={settings.on} onChange={(event) => void schedule.change({ on: event.target.checked })} />
          Back up automatically (only when something changed)
        </label>
        <p>One copy of each per day, named with the date, so the folder keeps a daily history.</p>
        <div className="backups__now">
          <button
            type="button"
            data-testid="back-up-now"
            disabled={folder === null || busy || settings.formats.length === 0}
            onClick={() => void schedule.backUpNow()}
          >
            {busy ? 'Backing up…' : 'Back up now'}
          </button>
          <span role="status" data-testid="backup-status">{status}</span>
        </div>
      </>
    );
  }

  return (
    <dialog ref={dialog} className="backups" aria-label="Backups" onClose={onClose} data-testid="backups-panel">
      <h2>Backups</h2>
      {body}
      <form method="dialog">
        <button type="submit">Done</button>
      </form>
    </dialog>
  );
}
