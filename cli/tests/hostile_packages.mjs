// Writes the hostile files the importer must refuse in bounded time and memory: a 5 MB package
// whose entry inflates to 5 GB, an entry lying about its size, 100,000 entries, an entry named
// "../../x.fountain", 100,000 nested RTF groups, \bin data holding braces, XML 5,000 levels deep.
// Usage: node hostile_packages.mjs OUT_DIR
import { writeFileSync } from 'node:fs';
import { crc32, deflateRawSync, constants } from 'node:zlib';

function zip(entries) {
  const locals = [];
  const directory = [];
  let offset = 0;
  for (const entry of entries) {
    const name = Buffer.from(entry.name, 'utf8');
    const data = entry.packed ?? deflateRawSync(entry.data);
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);
    local.writeUInt16LE(8, 8);
    local.writeUInt32LE(entry.crc ?? crc32(entry.data), 14);
    local.writeUInt32LE(entry.declaredPacked ?? data.length, 18);
    local.writeUInt32LE(entry.declaredSize ?? entry.data.length, 22);
    local.writeUInt16LE(name.length, 26);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(20, 4);
    central.writeUInt16LE(20, 6);
    central.writeUInt16LE(8, 10);
    central.writeUInt32LE(entry.crc ?? crc32(entry.data), 16);
    central.writeUInt32LE(entry.declaredPacked ?? data.length, 20);
    central.writeUInt32LE(entry.declaredSize ?? entry.data.length, 24);
    central.writeUInt16LE(name.length, 28);
    central.writeUInt32LE(offset, 42);
    locals.push(local, name, data);
    directory.push(central, name);
    offset += local.length + name.length + data.length;
  }
  const central = Buffer.concat(directory);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(Math.min(entries.length, 0xffff), 8);
  end.writeUInt16LE(Math.min(entries.length, 0xffff), 10);
  end.writeUInt32LE(central.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, central, end]);
}

// 5 GB of zeros without compressing them: one fully flushed block of a MiB repeated, then an
// empty final block.
function zeroBomb(mebibytes) {
  const block = deflateRawSync(Buffer.alloc(1 << 20), { finishFlush: constants.Z_FULL_FLUSH, level: 9 });
  return Buffer.concat([...Array(mebibytes).fill(block), Buffer.from([0x03, 0x00])]);
}

const out = process.argv[2];
const fountain = Buffer.from('INT. HOUSE - DAY\n\nHello.\n');
writeFileSync(`${out}/bomb.docx`, zip([{ name: 'word/document.xml', data: Buffer.alloc(0), packed: zeroBomb(5 * 1024), crc: 0, declaredSize: 1000 }]));
writeFileSync(`${out}/lying.docx`, zip([{ name: 'word/document.xml', data: Buffer.from('<w:document><w:body/></w:document>'), declaredPacked: 1e6 }]));
writeFileSync(`${out}/many.zip`, zip(Array.from({ length: 100_000 }, (_, i) => ({ name: `e${i}.txt`, data: Buffer.alloc(0) }))));
writeFileSync(`${out}/climbing.zip`, zip([{ name: '../../x.fountain', data: fountain }]));
writeFileSync(`${out}/deep.rtf`, `{\\rtf1 ${'{'.repeat(100_000)}x${'}'.repeat(100_000)}}`);
writeFileSync(`${out}/bin-braces.rtf`, '{\\rtf1{\\pict\\bin6 }}}{{{}}INT. HOUSE - DAY\\par}');
writeFileSync(`${out}/deep.docx`, zip([{ name: 'word/document.xml', data: Buffer.from(`<w:document><w:body>${'<w:p>'.repeat(5_000)}`) }]));
