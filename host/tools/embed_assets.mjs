// Packs the interface's built files into one C++ source: each file Brotli-compressed, as a string
// literal with octal escapes. A `{1, 2, …}` array of the same bytes takes minutes and gigabytes to
// compile; a string literal takes about a second.
//
// Usage: node embed_assets.mjs <assets folder> <output .cpp> [<source root, for messages>]
// The output is rewritten only when its content changes, so an unchanged interface rebuilds nothing.

import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, sep } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

const FORMAT = 'quillane-embedded-assets 1';
// Quality 11 is many times slower than 9 on large files for a few per cent less.
const BEST_QUALITY_LIMIT = 256 * 1024;

const [assetsDir, outputFile, sourceRoot = process.cwd()] = process.argv.slice(2);
if (!assetsDir || !outputFile) {
    console.error('usage: node embed_assets.mjs <assets folder> <output .cpp> [<source root>]');
    process.exit(2);
}
if (!existsSync(assetsDir) || !statSync(assetsDir).isDirectory()) {
    const shown = relative(sourceRoot, assetsDir) || assetsDir;
    console.error(`Build the interface first: ${shown.startsWith('..') ? assetsDir : shown} is missing`);
    process.exit(1);
}

function listFiles(dir) {
    const out = [];
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
        const full = join(dir, entry.name);
        if (entry.isDirectory()) out.push(...listFiles(full));
        else if (entry.isFile()) out.push(full);
    }
    return out;
}

const files = listFiles(assetsDir)
    .map((full) => ({ full, name: relative(assetsDir, full).split(sep).join('/') }))
    .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
if (!files.some((f) => f.name === 'index.html')) {
    console.error(`Build the interface first: ${assetsDir} has no index.html`);
    process.exit(1);
}

// Compressing a large interface takes seconds, so an unchanged input is recognised by its digest first.
const digest = createHash('sha256').update(FORMAT);
const contents = files.map((f) => {
    const bytes = readFileSync(f.full);
    digest.update(f.name).update('\0').update(String(bytes.length)).update('\0').update(bytes);
    return bytes;
});
const stamp = `// ${FORMAT} ${digest.digest('hex')}`;
if (existsSync(outputFile) && readFileSync(outputFile, 'utf8').startsWith(stamp + '\n')) process.exit(0);

function cString(bytes) {
    const lines = [];
    let line = '';
    for (const byte of bytes) {
        if (byte === 0x22) line += '\\"';
        else if (byte === 0x5c) line += '\\\\';
        // `?` is escaped so that no `??x` trigraph can appear under an old standard.
        else if (byte >= 0x20 && byte < 0x7f && byte !== 0x3f) line += String.fromCharCode(byte);
        // Always three digits: an escape never swallows a following digit.
        else line += '\\' + byte.toString(8).padStart(3, '0');
        if (line.length >= 120) {
            lines.push(`"${line}"`);
            line = '';
        }
    }
    if (line.length > 0 || lines.length === 0) lines.push(`"${line}"`);
    return lines.join('\n');
}

const parts = [stamp, '#include "embedded_assets.h"', '', 'namespace quillane::host::embedded {', 'namespace {'];
const rows = [];
files.forEach((f, i) => {
    const bytes = contents[i];
    const compressed = brotliCompressSync(bytes, {
        params: {
            [constants.BROTLI_PARAM_QUALITY]: bytes.length > BEST_QUALITY_LIMIT ? 9 : 11,
            [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
        },
    });
    parts.push(`constexpr char asset_${i}[] =\n${cString(compressed)};`);
    rows.push(`    {${JSON.stringify(f.name)}, asset_${i}, ${compressed.length}u, ${bytes.length}u},`);
});
parts.push('}', '', `extern EmbeddedAsset const assets[] = {`, ...rows, '};');
parts.push(`extern std::size_t const asset_count = ${files.length};`, '', '}', '');

mkdirSync(dirname(outputFile), { recursive: true });
writeFileSync(outputFile, parts.join('\n'));
console.log(`Embedded ${files.length} interface files`);
