/** The formats a backup can write, in the order their files are made. */
export const backupFormats = [
  { id: 'pdf', label: 'PDF', extension: '.pdf' },
  { id: 'fdx', label: 'Final Draft (.fdx)', extension: '.fdx' },
  { id: 'fountain', label: 'Fountain', extension: '.fountain' },
  { id: 'quillane', label: 'Whole project (.quillane)', extension: '.quillane' },
] as const;

export type BackupFormat = (typeof backupFormats)[number]['id'];

export const backupIntervals = [
  { minutes: 10, label: 'Every 10 minutes' },
  { minutes: 30, label: 'Every 30 minutes' },
  { minutes: 60, label: 'Every hour' },
  { minutes: 1440, label: 'Once a day' },
] as const;

export interface BackupSettings {
  on: boolean;
  formats: BackupFormat[];
  every: number;
  /** Time of the last successful backup, ms since the epoch. */
  last?: number;
  lastError?: string;
}

export const backupSettingsKey = 'quillane.backups';

export function defaultBackupSettings(): BackupSettings {
  return { on: true, formats: ['pdf', 'quillane'], every: 30 };
}

function isFormat(value: unknown): value is BackupFormat {
  return backupFormats.some((format) => format.id === value);
}

/**
 * The stored settings merged over the defaults: unknown formats dropped (a value that is no list
 * gives the default), an interval that is not one of the four gives 30, text that doesn't parse
 * gives the defaults.
 */
export function readBackupSettings(text: string | null): BackupSettings {
  const settings = defaultBackupSettings();
  let stored: unknown;
  try {
    stored = text === null ? null : JSON.parse(text);
  } catch {
    return settings;
  }
  if (typeof stored !== 'object' || stored === null || Array.isArray(stored)) return settings;
  const value = stored as Record<string, unknown>;
  if (typeof value.on === 'boolean') settings.on = value.on;
  if (Array.isArray(value.formats)) settings.formats = value.formats.filter(isFormat);
  if (value.every !== undefined) settings.every = backupIntervals.some((entry) => entry.minutes === value.every) ? (value.every as number) : 30;
  if (typeof value.last === 'number' && Number.isFinite(value.last)) settings.last = value.last;
  if (typeof value.lastError === 'string') settings.lastError = value.lastError;
  return settings;
}
