import { describe, expect, test } from 'vitest';
import { shownPath } from './BackupsPanel';
import { defaultBackupSettings, readBackupSettings } from './backupSettings';

describe('backup settings', () => {
  test.each([
    ['nothing stored', null, defaultBackupSettings()],
    ['text that does not parse', '{on:', defaultBackupSettings()],
    ['an interval that is not offered', '{"every":45}', { on: true, formats: ['pdf', 'quillane'], every: 30 }],
    ['unknown formats dropped', '{"formats":["docx","fdx"]}', { on: true, formats: ['fdx'], every: 30 }],
    ['only unknown formats', '{"formats":["docx"]}', { on: true, formats: [], every: 30 }],
    ['formats that are no list', '{"formats":"pdf"}', defaultBackupSettings()],
    ['merged over the defaults', '{"on":false,"every":1440,"last":5,"lastError":"No."}', { on: false, formats: ['pdf', 'quillane'], every: 1440, last: 5, lastError: 'No.' }],
  ])('%s', (_, text, settings) => {
    expect(readBackupSettings(text)).toEqual(settings);
  });

  test.each([
    ['/home/ana/Backups', '~/Backups'],
    ['/Users/ana/Dropbox/Scripts', '~/Dropbox/Scripts'],
    ['/home/ana', '~'],
    ['/media/ana/Drive', '/media/ana/Drive'],
    ['/homestead/x', '/homestead/x'],
  ])('%s is shown as %s', (path, shown) => {
    expect(shownPath(path)).toBe(shown);
  });
});
