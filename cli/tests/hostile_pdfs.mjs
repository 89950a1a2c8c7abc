// Writes the hostile PDFs the cli must refuse in bounded time and memory: a page 40,000 points on a
// side, and a stream bomb (one content stream inflating to a megabyte of text, drawn on 2,000
// pages). Usage: node hostile_pdfs.mjs OUT_DIR
import { writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

function pdf(objects) {
  let out = '%PDF-1.7\n';
  const offsets = [];
  const parts = [Buffer.from(out, 'latin1')];
  let length = parts[0].length;
  objects.forEach((body, i) => {
    offsets.push(length);
    const head = Buffer.from(`${i + 1} 0 obj\n`, 'latin1');
    const tail = Buffer.from('\nendobj\n', 'latin1');
    const data = Buffer.isBuffer(body) ? body : Buffer.from(body, 'latin1');
    parts.push(head, data, tail);
    length += head.length + data.length + tail.length;
  });
  let xref = `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const offset of offsets) xref += `${String(offset).padStart(10, '0')} 00000 n \n`;
  xref += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${length}\n%%EOF\n`;
  parts.push(Buffer.from(xref, 'latin1'));
  return Buffer.concat(parts);
}

function stream(content, compress) {
  const data = compress ? deflateSync(content) : Buffer.from(content, 'latin1');
  return Buffer.concat([
    Buffer.from(`<< /Length ${data.length}${compress ? ' /Filter /FlateDecode' : ''} >>\nstream\n`, 'latin1'),
    data,
    Buffer.from('\nendstream', 'latin1'),
  ]);
}

const font = '<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>';
const dir = process.argv[2];

// 1 catalog, 2 pages, 3 font, 4 content, 5 page
writeFileSync(`${dir}/huge-page.pdf`, pdf([
  '<< /Type /Catalog /Pages 2 0 R >>',
  '<< /Type /Pages /Kids [5 0 R] /Count 1 >>',
  font,
  stream('BT /F1 12 Tf 72 39900 Td (A page the size of a field.) Tj ET', false),
  '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 40000 40000] /Contents 4 0 R /Resources << /Font << /F1 3 0 R >> >> >>',
]));

const pages = 2000;
const kids = Array.from({ length: pages }, (_, i) => `${i + 5} 0 R`).join(' ');
const line = 'x'.repeat(1000);
let content = 'BT /F1 1 Tf 10 10 Td\n';
for (let i = 0; i < 1000; i++) content += `(${line}) Tj 0 1 Td\n`;
content += 'ET';
writeFileSync(`${dir}/stream-bomb.pdf`, pdf([
  '<< /Type /Catalog /Pages 2 0 R >>',
  `<< /Type /Pages /Kids [${kids}] /Count ${pages} >>`,
  font,
  stream(content, true),
  ...Array.from({ length: pages }, () =>
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 3 0 R >> >> >>'),
]));
