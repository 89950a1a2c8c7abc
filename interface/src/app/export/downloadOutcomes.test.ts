import { describe, expect, test } from 'vitest';
import { downloadMessage } from './downloadOutcomes';

describe('what the writer hears of an export in the desktop app', () => {
  test.each([
    [{ state: 'finished', path: '/home/ana/Downloads/Night Shift (2).fountain' }, { kind: 'toast', text: 'Exported “Night Shift (2).fountain” to Downloads.' }],
    [
      { state: 'failed', name: 'Night.pdf', reason: "The Downloads folder can't take the file." },
      { kind: 'notice', text: "“Night.pdf” could not be saved to Downloads. The Downloads folder can't take the file." },
    ],
    [{ state: 'failed', path: '/d/Night.fdx', reason: '' }, { kind: 'notice', text: '“Night.fdx” could not be saved to Downloads.' }],
    [{ state: 'failed' }, { kind: 'notice', text: 'The export could not be saved to Downloads.' }],
    [{ state: 'started' }, null],
  ] as const)('%j', (outcome, message) => {
    expect(downloadMessage(outcome as never)).toEqual(message);
  });
});
