import { describe, expect, test } from 'vitest';
import { MemoryStorage, type KeyValueStorage } from '../platform/storage';
import { blocksToDoc } from './blockConversion';
import { script } from './testCore';
import { loadUnseenMarks, readUnseenEntries, saveUnseenMarks } from './unseenStorage';

const good = { id: 'b1', start: 2, end: 5, by: 'Ana', at: 1700000000000 };

describe('kept unseen marks', () => {
  test.each([
    { name: 'nothing stored', text: null, kept: [] },
    { name: 'text that is not JSON', text: '[{"id":', kept: [] },
    { name: 'JSON that is not a list', text: JSON.stringify({ marks: [good] }), kept: [] },
    {
      name: 'entries of the wrong shape among good ones',
      text: JSON.stringify([
        good,
        { ...good, id: '' },
        { ...good, start: -1 },
        { ...good, start: 6 },
        { ...good, end: 2.5 },
        { ...good, by: 7 },
        { ...good, at: '1700000000000' },
        { id: 'b1', start: 0, end: 0, by: 'Ben' },
        null,
        'b1',
        { ...good, start: 4, end: 4, extra: true },
      ]),
      kept: [good, { ...good, start: 4, end: 4 }],
    },
  ])('$name', ({ text, kept }) => {
    expect(readUnseenEntries(text)).toEqual(kept);
  });

  test('at most 5,000 entries are read, the first ones', () => {
    const many = Array.from({ length: 5003 }, (_, i) => ({ ...good, at: i }));
    const read = readUnseenEntries(JSON.stringify(many));
    expect(read).toHaveLength(5000);
    expect(read[4999].at).toBe(4999);
  });

  test('marks go back onto their blocks by id, clamped to the text; marks of blocks that are gone are dropped', () => {
    const storage = new MemoryStorage();
    const doc = blocksToDoc(script('!Hello.', '=Hi.'));
    storage.setItem(
      'quillane.unseen.doc_1',
      JSON.stringify([
        { id: 'b1', start: 1, end: 40, by: 'Ana', at: 1 },
        { id: 'b9', start: 0, end: 2, by: 'Ana', at: 1 },
        { id: 'b0', start: 9, end: 9, by: 'Ben', at: 2 },
      ]),
    );
    const marks = loadUnseenMarks(storage, 'doc_1', doc);
    expect(marks.map((mark) => [doc.textBetween(mark.from, mark.to), doc.resolve(mark.from).parentOffset, mark.by])).toEqual([
      ['i.', 1, 'Ana'],
      ['', 6, 'Ben'],
    ]);

    // Saved again, they read as block offsets; no marks remove the entry.
    saveUnseenMarks(storage, 'doc_1', doc, marks);
    expect(JSON.parse(storage.getItem('quillane.unseen.doc_1')!)).toEqual([
      { id: 'b1', start: 1, end: 3, by: 'Ana', at: 1 },
      { id: 'b0', start: 6, end: 6, by: 'Ben', at: 2 },
    ]);
    saveUnseenMarks(storage, 'doc_1', doc, []);
    expect(storage.getItem('quillane.unseen.doc_1')).toBeNull();
  });

  test('a storage that fails reads as no marks and takes none, quietly', () => {
    const broken: KeyValueStorage = {
      getItem: () => {
        throw new Error('SecurityError');
      },
      setItem: () => {
        throw new Error('QuotaExceededError');
      },
      removeItem: () => {
        throw new Error('SecurityError');
      },
    };
    const doc = blocksToDoc(script('!Hello.'));
    expect(loadUnseenMarks(broken, 'doc_1', doc)).toEqual([]);
    expect(() => saveUnseenMarks(broken, 'doc_1', doc, [{ from: 1, to: 3, by: 'Ana', at: 1 }])).not.toThrow();
    expect(() => saveUnseenMarks(broken, 'doc_1', doc, [])).not.toThrow();
  });
});
