// Times the breakdown through the WebAssembly build, as the interface calls it: reading a production
// record of 5,000 tags and 2,000 elements, then tag and flag suggestions over 300 scenes with those
// 2,000 elements (the shapes of breakdown_bench.cpp).
// Usage: node core/bench/breakdown_bench.mjs [build/wasm]
import { resolve } from 'node:path';
import { loadWasmCore } from './wasm_core.mjs';

const folder = resolve(process.argv[2] ?? 'build/wasm');
const { call } = await loadWasmCore(`${folder}/quillane-core.js`);

const blocks = [];
for (let scene = 0; scene < 300; ++scene) {
  blocks.push({ id: `s${scene}`, type: 'scene_heading', text: scene % 3 ? 'INT. KITCHEN - DAY' : 'EXT. ROOFTOP - NIGHT' });
  blocks.push({
    id: `a${scene}`,
    type: 'action',
    text: `Lena grabs the chipped mug ${scene % 97} and a VINTAGE REVOLVER while two cops wait by the POLICE CAR. A dog barks. The kettle starts to scream as the crowd gathers on the ledge.`,
  });
  blocks.push({ id: `c${scene}`, type: 'character', text: scene % 2 ? 'LENA' : 'THEO' });
  blocks.push({ id: `d${scene}`, type: 'dialogue', text: `Put the harbour pass ${scene % 53} on the table, slowly.` });
}
call('document.open', { text: JSON.stringify({ id: 'doc_bench', format: 'feature', titlePage: {}, blocks }) });

function production(tags) {
  const elements = [];
  for (let i = 0; i < 2000; ++i) {
    const name = i % 2 ? `chipped mug ${i % 97}` : `harbour pass ${i % 53} copy ${i}`;
    elements.push({ id: `el_${i}`, category: i % 3 ? 'props' : 'set_dressing', name, aliases: [`alias ${i}`], status: 'needed' });
  }
  const list = [];
  for (let i = 0; i < tags; ++i) {
    list.push({ id: `tag_${i}`, sceneId: `s${i % 300}`, category: 'props', name: `thing ${i}`, blockId: `a${i % 300}`, range: { start: 0, end: 4 }, quantity: 2 });
  }
  return { tags: list, elements };
}

function time(label, rounds, run) {
  run();
  const start = performance.now();
  for (let round = 0; round < rounds; ++round) run();
  const each = (performance.now() - start) / rounds;
  console.log(`${label.padEnd(52)} ${each.toFixed(2).padStart(8)} ms`);
}

const large = production(5000);
time('production.read: 5,000 tags, 2,000 elements', 10, () => call('production.read', { value: large }));
call('production.load', { production: production(0) });
time('breakdown.suggestTags: 300 scenes, 2,000 elements', 10, () => call('breakdown.suggestTags'));
time('breakdown.suggestFlags: 300 scenes', 10, () => call('breakdown.suggestFlags'));

// What the interface pays around the editor and the breakdown views with a full record: the tag
// marks once typing pauses, and one tag added (its answer carries the whole record back).
const placed = production(5000);
placed.tags.forEach((tag, i) => (tag.name = i % 2 ? 'chipped mug' : 'police car'));
call('production.load', { production: placed });
time('breakdown.tagMarks: 5,000 tags in 300 scenes', 10, () => call('breakdown.tagMarks'));
time('breakdown.tagByName and back: 5,000 tags', 10, () => {
  call('breakdown.tagByName', { sceneId: 's1', category: 'props', name: 'Kettle' });
  call('workspace.undo', { delta: false });
});
time('production.get: 5,000 tags, 2,000 elements', 10, () => call('production.get'));
