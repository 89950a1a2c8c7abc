// Times the format checker through the WebAssembly build, as the interface calls it: a 165-page
// feature script opened in the workspace, one block retyped, then checker.check (pagination and
// check, each once per document value).
// Usage: node core/bench/checker_bench.mjs [build/wasm]
import { resolve } from 'node:path';
import { actions, scriptOfScenes } from './long_script.mjs';
import { loadWasmCore } from './wasm_core.mjs';

const folder = resolve(process.argv[2] ?? 'build/wasm');
const { call } = await loadWasmCore(`${folder}/quillane-core.js`);

// The native benchmark's script (long_script.h), with its planted faults.
let scenes = 0;
let pages = 0;
let script;
while (pages < 165) {
  scenes += 20;
  script = scriptOfScenes(scenes, { faults: true });
  call('document.open', { text: JSON.stringify(script) });
  pages = call('pages.count');
}

function retype(round) {
  call('document.applyEdits', { edits: [{ kind: 'update', blockId: 'b_2', changes: { text: `${actions[0]} ${round}` } }] });
}

function time(label, rounds, run) {
  run(-1);
  const start = performance.now();
  for (let round = 0; round < rounds; ++round) run(round);
  const each = (performance.now() - start) / rounds;
  console.log(`${label.padEnd(52)} ${each.toFixed(2).padStart(8)} ms`);
}

console.log(`${pages} pages, ${script.blocks.length} blocks, ${call('checker.check').issues.length} issues`);
time('retype one block, then pages.count', 20, (round) => {
  retype(round);
  call('pages.count');
});
time('retype one block, then pages.count and checker.check', 20, (round) => {
  retype(round);
  call('pages.count');
  call('checker.check');
});
time('checker.check again on the same document', 200, () => call('checker.check'));
