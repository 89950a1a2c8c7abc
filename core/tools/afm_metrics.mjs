#!/usr/bin/env node
// Turns Adobe's Core 14 AFM files into the C++ table of the standard fonts' metrics.
// Usage: node afm_metrics.mjs <folder of the 14 .afm files> <output .cpp>
//
// The AFM files are Adobe's, freely redistributable under the notice in their MustRead.html; the table
// this writes is derived from them and keeps their copyright line.

import fs from 'node:fs';
import path from 'node:path';

// In the order of `quillane::pdf::StandardFont`.
const FONTS = [
  'Helvetica', 'Helvetica-Bold', 'Helvetica-Oblique', 'Helvetica-BoldOblique',
  'Times-Roman', 'Times-Bold', 'Times-Italic', 'Times-BoldItalic',
  'Courier', 'Courier-Bold', 'Courier-Oblique', 'Courier-BoldOblique',
  'Symbol', 'ZapfDingbats',
];

// WinAnsiEncoding by glyph name, codes 32 to 255 (the PDF reference's table of Latin character sets).
// Code 127 and the five holes of 128-159 have no character. 160 and 173 repeat space and hyphen.
const LATIN1_UPPER = [
  'space', 'exclamdown', 'cent', 'sterling', 'currency', 'yen', 'brokenbar', 'section',
  'dieresis', 'copyright', 'ordfeminine', 'guillemotleft', 'logicalnot', 'hyphen', 'registered', 'macron',
  'degree', 'plusminus', 'twosuperior', 'threesuperior', 'acute', 'mu', 'paragraph', 'periodcentered',
  'cedilla', 'onesuperior', 'ordmasculine', 'guillemotright', 'onequarter', 'onehalf', 'threequarters', 'questiondown',
  'Agrave', 'Aacute', 'Acircumflex', 'Atilde', 'Adieresis', 'Aring', 'AE', 'Ccedilla',
  'Egrave', 'Eacute', 'Ecircumflex', 'Edieresis', 'Igrave', 'Iacute', 'Icircumflex', 'Idieresis',
  'Eth', 'Ntilde', 'Ograve', 'Oacute', 'Ocircumflex', 'Otilde', 'Odieresis', 'multiply',
  'Oslash', 'Ugrave', 'Uacute', 'Ucircumflex', 'Udieresis', 'Yacute', 'Thorn', 'germandbls',
  'agrave', 'aacute', 'acircumflex', 'atilde', 'adieresis', 'aring', 'ae', 'ccedilla',
  'egrave', 'eacute', 'ecircumflex', 'edieresis', 'igrave', 'iacute', 'icircumflex', 'idieresis',
  'eth', 'ntilde', 'ograve', 'oacute', 'ocircumflex', 'otilde', 'odieresis', 'divide',
  'oslash', 'ugrave', 'uacute', 'ucircumflex', 'udieresis', 'yacute', 'thorn', 'ydieresis',
];
const WIN_ANSI_128 = [
  'Euro', null, 'quotesinglbase', 'florin', 'quotedblbase', 'ellipsis', 'dagger', 'daggerdbl',
  'circumflex', 'perthousand', 'Scaron', 'guilsinglleft', 'OE', null, 'Zcaron', null,
  null, 'quoteleft', 'quoteright', 'quotedblleft', 'quotedblright', 'bullet', 'endash', 'emdash',
  'tilde', 'trademark', 'scaron', 'guilsinglright', 'oe', null, 'zcaron', 'Ydieresis',
];
const ASCII_NAMES = [
  'space', 'exclam', 'quotedbl', 'numbersign', 'dollar', 'percent', 'ampersand', 'quotesingle',
  'parenleft', 'parenright', 'asterisk', 'plus', 'comma', 'hyphen', 'period', 'slash',
  'zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine',
  'colon', 'semicolon', 'less', 'equal', 'greater', 'question', 'at',
  ...'ABCDEFGHIJKLMNOPQRSTUVWXYZ',
  'bracketleft', 'backslash', 'bracketright', 'asciicircum', 'underscore', 'grave',
  ...'abcdefghijklmnopqrstuvwxyz',
  'braceleft', 'bar', 'braceright', 'asciitilde',
];
const WIN_ANSI = new Array(256).fill(null);
ASCII_NAMES.forEach((name, i) => { WIN_ANSI[32 + i] = name; });
WIN_ANSI_128.forEach((name, i) => { WIN_ANSI[128 + i] = name; });
LATIN1_UPPER.forEach((name, i) => { WIN_ANSI[160 + i] = name; });

function fail(message) {
  console.error(`afm_metrics: ${message}`);
  process.exit(1);
}

function readAfm(file) {
  const text = fs.readFileSync(file, 'latin1');
  const header = new Map();
  const glyphs = new Map(); // name -> { code, width }
  const kerning = [];
  const copyright = [];
  let section = 'header';
  for (const raw of text.split(/\r?\n/)) {
    const line = raw.trim();
    if (line.startsWith('StartCharMetrics')) { section = 'chars'; continue; }
    if (line.startsWith('EndCharMetrics')) { section = 'after'; continue; }
    if (section === 'chars') {
      if (!line) continue;
      const fields = Object.fromEntries(line.split(';').map((f) => f.trim().split(/\s+/)).filter((f) => f[0])
        .map(([key, ...values]) => [key, values]));
      if (!fields.N || !fields.WX || !fields.C) fail(`${file}: unreadable glyph line "${line}"`);
      glyphs.set(fields.N[0], { code: Number(fields.C[0]), width: Number(fields.WX[0]) });
    } else if (line.startsWith('KPX ')) {
      const [, left, right, amount] = line.split(/\s+/);
      kerning.push({ left, right, amount: Number(amount) });
    } else if (section === 'header') {
      const space = line.indexOf(' ');
      if (space > 0) header.set(line.slice(0, space), line.slice(space + 1).trim());
      if (line.startsWith('Comment Copyright')) copyright.push(line.slice('Comment '.length));
    }
  }
  return { header, glyphs, kerning, copyright };
}

const fonts = FONTS.map((name) => {
  const file = path.join(process.argv[2] ?? '', `${name}.afm`);
  if (!fs.existsSync(file)) fail(`${file} is missing`);
  const afm = readAfm(file);
  if (afm.header.get('FontName') !== name) fail(`${file} is not ${name}`);
  const symbolic = afm.header.get('EncodingScheme') === 'FontSpecific';

  // Code -> width in the encoding the PDF will name: WinAnsi for the Latin fonts, the font's own otherwise.
  const codesOf = new Map();
  const widths = new Array(256).fill(0);
  if (symbolic) {
    for (const [glyph, { code, width }] of afm.glyphs) {
      if (code < 0 || code > 255) continue;
      widths[code] = width;
      codesOf.set(glyph, [code]);
    }
  } else {
    WIN_ANSI.forEach((glyph, code) => {
      if (!glyph) return;
      const metric = afm.glyphs.get(glyph);
      if (!metric) fail(`${name} has no glyph ${glyph}`);
      widths[code] = metric.width;
      codesOf.set(glyph, [...(codesOf.get(glyph) ?? []), code]);
    });
  }
  for (const codes of codesOf.values()) {
    if (codes.some((code) => widths[code] <= 0)) fail(`${name} has a glyph of width 0, which the table uses for "no glyph"`);
  }

  const kerning = [];
  for (const { left, right, amount } of afm.kerning) {
    for (const l of codesOf.get(left) ?? [])
      for (const r of codesOf.get(right) ?? []) kerning.push([l, r, amount]);
  }
  kerning.sort((a, b) => a[0] - b[0] || a[1] - b[1]);

  const number = (key, fallback) => (afm.header.has(key) ? Number(afm.header.get(key)) : fallback);
  const bbox = afm.header.get('FontBBox').split(/\s+/).map(Number);
  const question = codesOf.get('question')?.[0] ?? 32;
  return {
    name, symbolic, widths, kerning, bbox, copyright: afm.copyright,
    ascender: number('Ascender', bbox[3]),
    descender: number('Descender', bbox[1]),
    capHeight: number('CapHeight', 0),
    xHeight: number('XHeight', 0),
    italicAngle: number('ItalicAngle', 0),
    underlinePosition: number('UnderlinePosition', 0),
    underlineThickness: number('UnderlineThickness', 0),
    fixedPitch: afm.header.get('IsFixedPitch') === 'true',
    replacement: question,
  };
});

// Faces that share a table (Courier's four, a family's upright and slanted cuts) store it once.
function dedupe(key) {
  const tables = [];
  const index = fonts.map((font) => {
    const text = JSON.stringify(font[key]);
    let at = tables.findIndex((table) => table.text === text);
    if (at < 0) { at = tables.length; tables.push({ text, rows: font[key] }); }
    return at;
  });
  return { tables, index };
}
const widthTables = dedupe('widths');
const kernTables = dedupe('kerning');

// The characters of the codes 128-159, by glyph name (the Adobe Glyph List); every other code is the
// Latin-1 character of the same number.
const WINDOWS_EXTRAS = {
  Euro: 0x20AC, quotesinglbase: 0x201A, florin: 0x0192, quotedblbase: 0x201E, ellipsis: 0x2026,
  dagger: 0x2020, daggerdbl: 0x2021, circumflex: 0x02C6, perthousand: 0x2030, Scaron: 0x0160,
  guilsinglleft: 0x2039, OE: 0x0152, Zcaron: 0x017D, quoteleft: 0x2018, quoteright: 0x2019,
  quotedblleft: 0x201C, quotedblright: 0x201D, bullet: 0x2022, endash: 0x2013, emdash: 0x2014,
  tilde: 0x02DC, trademark: 0x2122, scaron: 0x0161, guilsinglright: 0x203A, oe: 0x0153, zcaron: 0x017E,
  Ydieresis: 0x0178,
};
const winAnsi = [];
WIN_ANSI.forEach((glyph, code) => {
  if (!glyph) return;
  const unicode = code >= 128 && code < 160 ? WINDOWS_EXTRAS[glyph] : code;
  if (unicode === undefined) fail(`no character for ${glyph}`);
  winAnsi.push([unicode, code]);
});
winAnsi.sort((a, b) => a[0] - b[0]);

function rows(items, perLine, format) {
  const lines = [];
  for (let i = 0; i < items.length; i += perLine) lines.push(`    ${items.slice(i, i + perLine).map(format).join(', ')},`);
  return lines.join('\n');
}

const copyright = [...new Set(fonts.flatMap((font) => font.copyright))];
let out = `// Generated by core/tools/afm_metrics.mjs from Adobe's Core 14 AFM files; do not edit.
// Metrics derived from the AFM files: ${copyright.join(' ')}
// Those files may be used, copied and distributed for any purpose, under the notice in their MustRead.html.

#include "pdf/standard_font_data.h"

namespace quillane::pdf::detail {

namespace {

`;
widthTables.tables.forEach((table, i) => {
  out += `std::uint16_t const widths_${i}[256] = {\n${rows(table.rows, 16, String)}\n};\n\n`;
});
kernTables.tables.forEach((table, i) => {
  if (!table.rows.length) return;
  out += `KernPair const kerning_${i}[] = {\n${rows(table.rows, 6, ([l, r, a]) => `{ ${l}, ${r}, ${a} }`)}\n};\n\n`;
});
out += `}

UnicodeCode const win_ansi_codes[] = {
${rows(winAnsi, 8, ([u, c]) => `{ 0x${u.toString(16).toUpperCase()}, ${c} }`)}
};
std::size_t const win_ansi_code_count = ${winAnsi.length};

StandardFontData const standard_font_data[${fonts.length}] = {
`;
fonts.forEach((font, i) => {
  const kern = kernTables.index[i];
  const kernRows = kernTables.tables[kern].rows.length;
  out += `    { { ${font.ascender}, ${font.descender}, ${font.capHeight}, ${font.xHeight}, { ${font.bbox.join(', ')} }, `
    + `${font.italicAngle}, ${font.underlinePosition}, ${font.underlineThickness}, ${font.fixedPitch} },\n`
    + `      "${font.name}", ${font.symbolic}, ${font.replacement}, widths_${widthTables.index[i]}, `
    + `${kernRows ? `kerning_${kern}` : 'nullptr'}, ${kernRows} },\n`;
});
out += `};

}
`;

const target = process.argv[3];
if (!target) fail('no output file given');
fs.mkdirSync(path.dirname(target), { recursive: true });
// Rewrite only on change so that a re-run does not force a rebuild.
if (!fs.existsSync(target) || fs.readFileSync(target, 'utf8') !== out) fs.writeFileSync(target, out);
