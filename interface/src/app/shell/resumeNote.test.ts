import { describe, expect, test } from 'vitest';
import type { ScriptDocument } from '../../core/scriptTypes';
import { readResumeEntry, resumeNoteFor } from './resumeNote';

const entry = { docId: 'doc_1', blockId: 'b_3', note: 'Lena finds the letter', at: 1_700_000_000_000 };

describe('reading where the writer left off', () => {
  test.each([
    ['a whole entry', JSON.stringify(entry), entry],
    ['an empty note', JSON.stringify({ ...entry, note: '' }), { ...entry, note: '' }],
    ['nothing stored', null, null],
    ['not JSON', '{docId', null],
    ['a list', '[1]', null],
    ['no block', JSON.stringify({ ...entry, blockId: undefined }), null],
    ['a time as text', JSON.stringify({ ...entry, at: '1700000000000' }), null],
    ['a note past 2,000 characters', JSON.stringify({ ...entry, note: 'x'.repeat(2001) }), null],
  ])('%s', (_, text, expected) => {
    expect(readResumeEntry(text)).toEqual(expected);
  });
});

describe('what the greeting says of it', () => {
  const document = {
    id: 'doc_1',
    blocks: [
      { id: 'b_1', type: 'scene_heading', text: 'INT. KITCHEN - DAY ' },
      { id: 'b_2', type: 'action', text: 'Steam.' },
      { id: 'b_3', type: 'dialogue', text: 'Fine.' },
    ],
  } as unknown as ScriptDocument;

  test('a block of the open document names its scene, and the note is shown', () => {
    expect(resumeNoteFor(entry, document)).toEqual({ at: entry.at, docId: 'doc_1', note: 'Lena finds the letter', blockId: 'b_3', scene: 'INT. KITCHEN - DAY' });
  });

  test('another document keeps only the time; a block gone from this one names no scene', () => {
    expect(resumeNoteFor({ ...entry, docId: 'doc_2' }, document)).toEqual({ at: entry.at, docId: 'doc_2', note: 'Lena finds the letter' });
    expect(resumeNoteFor({ ...entry, blockId: 'b_9' }, document)).toEqual({ at: entry.at, docId: 'doc_1', note: 'Lena finds the letter' });
  });
});
