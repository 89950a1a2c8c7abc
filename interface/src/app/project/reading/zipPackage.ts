import { Inflate, unzipSync } from 'fflate';

/** The most bytes an entry may inflate to: the size limit of any file opened. */
export const maxEntryBytes = 52_428_800;

/** One more than the core takes, so that it can tell a package listing too many entries. */
export const listedEntriesCap = 10_001;

/** An entry as the package's directory lists it, in directory order. */
export interface ListedEntry {
  name: string;
  /** 0 stored, 8 deflated; anything else can't be read. */
  compression: number;
  packedSize: number;
}

/** An entry unpacked for the core: its bytes, or why there are none. */
export type UnpackedEntry = { state: 'read'; bytes: Uint8Array } | { state: 'tooLarge' } | { state: 'unreadable' };

class EnoughListed extends Error {}

const utf8 = new TextDecoder();

/**
 * The entry names of a ZIP package in directory order, without unpacking anything; at most
 * `listedEntriesCap` of them. Null when the directory can't be read.
 */
export function listEntries(bytes: Uint8Array): ListedEntry[] | null {
  const entries: ListedEntry[] = [];
  try {
    unzipSync(bytes, {
      // Names are compared with the core's patterns, never used as paths; the native reader takes
      // unmarked names as UTF-8 too.
      filenameDecoder: (name) => utf8.decode(name),
      filter(file) {
        if (entries.length >= listedEntriesCap) throw new EnoughListed();
        entries.push({ name: file.name, compression: file.compression, packedSize: file.size });
        return false;
      },
    });
  } catch (reason) {
    if (!(reason instanceof EnoughListed)) return null;
  }
  return entries;
}

function u16(bytes: Uint8Array, at: number): number {
  return bytes[at] | (bytes[at + 1] << 8);
}

function u32(bytes: Uint8Array, at: number): number {
  return (bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24)) >>> 0;
}

function u64(bytes: Uint8Array, at: number): bigint {
  return BigInt(u32(bytes, at)) | (BigInt(u32(bytes, at + 4)) << 32n);
}

const endSignature = 0x06054b50;
const zip64LocatorSignature = 0x07064b50;
const zip64EndSignature = 0x06064b50;
const directorySignature = 0x02014b50;
const localSignature = 0x04034b50;

// The directory record of entry `index`, walked to as the listing walked: from the offset the end
// record gives, one record after another.
function directoryRecord(bytes: Uint8Array, index: number): number | null {
  let end = bytes.length - 22;
  const first = Math.max(0, end - 65_535);
  while (end >= first && u32(bytes, end) !== endSignature) end--;
  if (end < first) return null;
  let at = u32(bytes, end + 16);
  // A ZIP64 package keeps the directory's offset in its own end record, found through a locator.
  if (end >= 20 && u32(bytes, end - 20) === zip64LocatorSignature) {
    const record = Number(u64(bytes, end - 12));
    if (record + 56 <= bytes.length && u32(bytes, record) === zip64EndSignature) at = Number(u64(bytes, record + 48));
  }
  for (let i = 0; ; i++) {
    if (at + 46 > bytes.length || u32(bytes, at) !== directorySignature) return null;
    if (i === index) return at;
    at += 46 + u16(bytes, at + 28) + u16(bytes, at + 30) + u16(bytes, at + 32);
  }
}

// Packed bytes are fed a little at a time: one push can't inflate to more than about a thousand
// times its size, so counting between pushes stops a bomb within a few MiB of the limit.
const feedBytes = 4096;

function inflateCounted(packed: Uint8Array, maxBytes: number): UnpackedEntry {
  const chunks: Uint8Array[] = [];
  let total = 0;
  let finished = false;
  const inflater = new Inflate((chunk, final) => {
    total += chunk.length;
    if (total <= maxBytes) chunks.push(chunk);
    if (final) finished = true;
  });
  try {
    for (let at = 0; at < packed.length && !finished; at += feedBytes) {
      const last = at + feedBytes >= packed.length;
      inflater.push(packed.subarray(at, at + feedBytes), last);
      if (total > maxBytes) return { state: 'tooLarge' };
    }
  } catch {
    return { state: 'unreadable' };
  }
  if (!finished) return { state: 'unreadable' };
  const bytes = new Uint8Array(total);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return { state: 'read', bytes };
}

/**
 * Unpacks entry `index` of the listing, counting what it inflates to: sizes in the directory may
 * lie, so only the count stops it past `maxBytes`. Encrypted entries, unknown methods and damaged
 * data are unreadable.
 */
export function unpackEntry(bytes: Uint8Array, entry: ListedEntry, index: number, maxBytes = maxEntryBytes): UnpackedEntry {
  const record = directoryRecord(bytes, index);
  if (record === null) return { state: 'unreadable' };
  const encrypted = (u16(bytes, record + 8) & 1) !== 0;
  const local = u32(bytes, record + 42);
  if (encrypted || local + 30 > bytes.length || u32(bytes, local) !== localSignature) return { state: 'unreadable' };
  const start = local + 30 + u16(bytes, local + 26) + u16(bytes, local + 28);
  if (start + entry.packedSize > bytes.length) return { state: 'unreadable' };
  const packed = bytes.subarray(start, start + entry.packedSize);
  if (entry.compression === 0) return packed.length > maxBytes ? { state: 'tooLarge' } : { state: 'read', bytes: packed.slice() };
  if (entry.compression === 8) return inflateCounted(packed, maxBytes);
  return { state: 'unreadable' };
}
