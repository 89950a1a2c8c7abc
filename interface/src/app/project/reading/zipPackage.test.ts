import { deflateRawSync, constants } from 'node:zlib';
import { strToU8, zipSync } from 'fflate';
import { describe, expect, test } from 'vitest';
import { listEntries, listedEntriesCap, unpackEntry } from './zipPackage';

interface RawEntry {
  name: string;
  packed: Uint8Array;
  method?: number;
  flags?: number;
  declaredPacked?: number;
  declaredSize?: number;
}

// A package written by hand, so its directory can lie the way hostile files do.
function rawZip(entries: RawEntry[]): Uint8Array {
  const parts: number[] = [];
  const directory: number[] = [];
  const u16 = (out: number[], value: number) => out.push(value & 0xff, (value >>> 8) & 0xff);
  const u32 = (out: number[], value: number) => {
    u16(out, value & 0xffff);
    u16(out, (value >>> 16) & 0xffff);
  };
  for (const entry of entries) {
    const name = strToU8(entry.name);
    const offset = parts.length;
    const packedSize = entry.declaredPacked ?? entry.packed.length;
    u32(parts, 0x04034b50), u16(parts, 20), u16(parts, entry.flags ?? 0), u16(parts, entry.method ?? 8);
    u32(parts, 0), u32(parts, 0), u32(parts, packedSize), u32(parts, entry.declaredSize ?? 0);
    u16(parts, name.length), u16(parts, 0);
    parts.push(...name, ...entry.packed);
    u32(directory, 0x02014b50), u16(directory, 20), u16(directory, 20), u16(directory, entry.flags ?? 0);
    u16(directory, entry.method ?? 8), u32(directory, 0), u32(directory, 0), u32(directory, packedSize);
    u32(directory, entry.declaredSize ?? 0), u16(directory, name.length), u16(directory, 0), u16(directory, 0);
    u16(directory, 0), u16(directory, 0), u32(directory, 0), u32(directory, offset);
    directory.push(...name);
  }
  const end: number[] = [];
  u32(end, 0x06054b50), u16(end, 0), u16(end, 0), u16(end, entries.length), u16(end, entries.length);
  u32(end, directory.length), u32(end, parts.length), u16(end, 0);
  return new Uint8Array([...parts, ...directory, ...end]);
}

// `mebibytes` MiB of zeros in a few KiB: one flushed block repeated.
function zeroBomb(mebibytes: number): Uint8Array {
  const raw = deflateRawSync(new Uint8Array(1 << 20), { finishFlush: constants.Z_FULL_FLUSH, level: 9 });
  const out = new Uint8Array(raw.length * mebibytes + 2);
  for (let i = 0; i < mebibytes; i++) out.set(raw, i * raw.length);
  out.set([0x03, 0x00], raw.length * mebibytes);
  return out;
}

const text = (bytes: Uint8Array) => new TextDecoder().decode(bytes);

describe('listing a package', () => {
  test('names come in directory order, duplicates kept, nothing unpacked; unreadable directories are null', () => {
    const names = ['word/document.xml', '../../x.fountain', '__MACOSX/a.fountain', 'word/document.xml'];
    const bytes = rawZip(names.map((name) => ({ name, packed: new Uint8Array(0), method: 0 })));
    expect(listEntries(bytes)?.map((entry) => entry.name)).toEqual(names);
    expect(listEntries(strToU8('PK not a package'))).toBeNull();
  });

  test('a directory of more entries than a script has is listed only past the cap', () => {
    const many = Array.from({ length: listedEntriesCap + 50 }, (_, i) => ({ name: `e${i}.txt`, packed: new Uint8Array(0), method: 0 }));
    expect(listEntries(rawZip(many))).toHaveLength(listedEntriesCap);
  });
});

describe('unpacking an entry', () => {
  const script = 'INT. HOUSE - DAY\n\nRain.\n';

  test('stored and deflated entries read back; the chosen one by its place, not its name', () => {
    const bytes = zipSync({ 'a.fountain': [strToU8('stored'), { level: 0 }], 'b.fountain': strToU8(script) });
    const listed = listEntries(bytes)!;
    const read = listed.map((entry, index) => unpackEntry(bytes, entry, index));
    expect(read.map((entry) => (entry.state === 'read' ? text(entry.bytes) : entry.state))).toEqual(['stored', script]);
  });

  test('a bomb declaring a small size stops past the limit as too large, without inflating it all', () => {
    const bytes = rawZip([{ name: 'word/document.xml', packed: zeroBomb(16), declaredSize: 1000 }]);
    const [entry] = listEntries(bytes)!;
    expect(unpackEntry(bytes, entry, 0, 4 << 20)).toEqual({ state: 'tooLarge' });
    // Exactly at the limit is read.
    expect(unpackEntry(bytes, entry, 0, 16 << 20)).toMatchObject({ state: 'read' });
  });

  test('encrypted entries, unknown methods, damaged data and packed sizes past the end are unreadable', () => {
    const packed = deflateRawSync(strToU8(script));
    const rows: RawEntry[] = [
      { name: 'locked.fountain', packed: packed.subarray(0, -4), flags: 1 },
      { name: 'bzip.fountain', packed: strToU8(script), method: 12 },
      { name: 'torn.fountain', packed: packed.subarray(0, 6) },
      { name: 'junk.fountain', packed: new Uint8Array([0xff, 0xff, 0xff, 0xff]) },
    ];
    for (const row of rows) {
      const bytes = rawZip([row]);
      const [entry] = listEntries(bytes)!;
      expect(unpackEntry(bytes, entry, 0), row.name).toEqual({ state: 'unreadable' });
    }
    // Packed sizes that run past the file can't be listed at all.
    expect(listEntries(rawZip([{ name: 'lying.xml', packed: packed, declaredPacked: 1_000_000 }]))).toBeNull();
  });
});
