// Pagination in the WebAssembly core, as the browser runs it: a 165-page script is opened, then
// one block is retyped again and again and the pages counted after each edit; last, the script PDF.
// Usage: node core/bench/pagination_wasm_bench.mjs build/wasm/quillane-core.js
import { readFileSync } from 'node:fs';
import { randomBytes } from 'node:crypto';
import { deflateRawSync, inflateRawSync } from 'node:zlib';
import { pathToFileURL } from 'node:url';
import { lines, scriptOfScenes } from './long_script.mjs';

const modulePath = process.argv[2] ?? 'build/wasm/quillane-core.js';
const createCore = (await import(pathToFileURL(modulePath).href)).default;
const module = await createCore({
  wasmBinary: readFileSync(modulePath.replace(/\.js$/, '.wasm')),
  hooks: {
    randomBytes: (count) => new Uint8Array(randomBytes(count)),
    deflateSync: (data) => new Uint8Array(deflateRawSync(data)),
    inflateSync: (data, maxBytes) => {
      try {
        return new Uint8Array(inflateRawSync(data, { maxOutputLength: maxBytes }));
      } catch {
        return null;
      }
    },
  },
});
// The same C functions the interface's door calls: strings cross as UTF-8 in the module's memory.
const core = module._quillane_core_new();
const withString = (text) => {
  const size = module.lengthBytesUTF8(text) + 1;
  const pointer = module._malloc(size);
  module.stringToUTF8(text, pointer, size);
  return pointer;
};
const call = (op, args) => {
  const opPointer = withString(op);
  const argsPointer = withString(JSON.stringify(args));
  const answer = module._quillane_core_call(core, opPointer, argsPointer);
  module._free(opPointer);
  module._free(argsPointer);
  const reply = JSON.parse(module.UTF8ToString(answer));
  module._free(answer);
  if ('error' in reply) throw new Error(`${op}: ${reply.error}`);
  return reply.ok;
};

const callBytes = (op, args) => {
  const opPointer = withString(op);
  const argsPointer = withString(JSON.stringify(args));
  const slots = module._malloc(8);
  const answer = module._quillane_core_call_bytes(core, opPointer, argsPointer, 0, 0, slots, slots + 4);
  const reply = JSON.parse(module.UTF8ToString(answer));
  const out = module.HEAPU8.slice(module.HEAPU32[slots >> 2], module.HEAPU32[slots >> 2] + module.HEAPU32[(slots + 4) >> 2]);
  module._free(module.HEAPU32[slots >> 2]);
  [answer, slots, opPointer, argsPointer].forEach((pointer) => module._free(pointer));
  if ('error' in reply) throw new Error(`${op}: ${reply.error}`);
  return { result: reply.ok, bytes: out };
};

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
