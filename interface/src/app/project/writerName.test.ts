import { expect, test } from 'vitest';
import { MemoryStorage } from '../../platform/storage';
import { entryKeys, LocalEntries } from './localEntries';
import { writerName } from './writerName';

test('the writer is the stored name, else the first author, else "Co-writer"', async () => {
  const rows: Array<{ stored: string | null; authors?: string[]; name: string }> = [
    { stored: 'Mara', authors: ['Odile'], name: 'Mara' },
    { stored: '   ', authors: ['Odile', 'Des'], name: 'Odile' },
    { stored: null, authors: [' ', 'Des'], name: 'Co-writer' },
    { stored: null, name: 'Co-writer' },
  ];
  for (const row of rows) {
    const storage = new MemoryStorage();
    if (row.stored !== null) storage.setItem(entryKeys.name, row.stored);
    const entries = await LocalEntries.open(storage, null);
    expect(writerName(entries, { authors: row.authors }), JSON.stringify(row)).toBe(row.name);
  }
});
