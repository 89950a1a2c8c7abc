// Pagination in the WebAssembly core, as the browser runs it: a 165-page script is opened, then
// one block is retyped again and again and the pages counted after each edit; last, the script PDF.
// Usage: node core/bench/pagination_wasm_bench.mjs build/wasm/quillane-core.js
import { lines, scriptOfScenes } from './long_script.mjs';
import { loadWasmCore } from './wasm_core.mjs';

const { call, callBytes } = await loadWasmCore(process.argv[2] ?? 'build/wasm/quillane-core.js');

let scenes = 0;
let pages = 0;
let text = '';
while (pages < 165) {
  scenes += 20;
  text = JSON.stringify(scriptOfScenes(scenes));
  call('document.open', { text });
  pages = call('pages.count', {});
}
const blockCount = scriptOfScenes(scenes).blocks.length;

function time(label, runs, body) {
  for (let i = 0; i < 5; i++) body(i);
  const start = performance.now();
  for (let i = 0; i < runs; i++) body(i);
  const each = (performance.now() - start) / runs;
  console.log(`${label}: ${each.toFixed(2)} ms`);
}

console.log(`${pages} pages, ${blockCount} blocks`);
time('first pagination (document opened again)', 20, () => {
  call('document.open', { text });
  call('pages.count', {});
});
let edit = 0;
const retype = () => call('document.applyEdits', {
  edits: [{ kind: 'update', blockId: 'b_6', changes: { text: `${lines[0]} ${'x'.repeat(++edit % 40)}` } }],
});
time('one-block edit alone', 200, retype);
time('one-block edit and re-pagination', 200, () => {
  retype();
  call('pages.count', {});
});
time('pages as JSON for the same document', 20, () => call('pages.paginate', {}));
time('one-block edit, re-pagination and pages as JSON', 20, () => {
  retype();
  call('pages.paginate', {});
});
const pdf = callBytes('pdf.writeScript', {});
console.log(`script PDF: ${pdf.result.pageCount} pages, ${pdf.bytes.length} bytes`);
time('script PDF of the paginated document', 10, () => callBytes('pdf.writeScript', {}));
