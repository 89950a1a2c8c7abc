// Times the format checker through the WebAssembly build, as the interface calls it: a 165-page
// feature script opened in the workspace, one block retyped, then checker.check (pagination and
// check, each once per document value).
// Usage: node core/bench/checker_bench.mjs [build/wasm]
import { readFileSync } from 'node:fs';
import { randomBytes } from 'node:crypto';
import { deflateRawSync, inflateRawSync } from 'node:zlib';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const folder = resolve(process.argv[2] ?? 'build/wasm');
const { default: createCore } = await import(pathToFileURL(`${folder}/quillane-core.js`).href);
const module = await createCore({
  wasmBinary: readFileSync(`${folder}/quillane-core.wasm`),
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

const core = module._quillane_core_new();
function call(op, args = {}) {
  const text = [op, JSON.stringify(args)].map((value) => {
    const size = module.lengthBytesUTF8(value) + 1;
    const pointer = module._malloc(size);
    module.stringToUTF8(value, pointer, size);
    return pointer;
  });
  const answer = module._quillane_core_call(core, text[0], text[1]);
  text.forEach((pointer) => module._free(pointer));
  const json = module.UTF8ToString(answer);
  module._free(answer);
  const reply = JSON.parse(json);
  if ('error' in reply) throw new Error(`${op}: ${reply.error}`);
  return reply.ok;
}

// The scenes of the native benchmark (core/bench/checker_bench.cpp), with the same planted faults.
const places = ['KITCHEN', 'STAIRWELL', 'HARBOUR OFFICE', 'CAR', 'ROOFTOP', 'DINER'];
const names = ['LENA', 'THEO', 'MARGUERITE', 'DOC'];
const actions = [
  'Rain needles the window. LENA stands at the sink, a chipped mug in both hands, watching the street below.',
  'THEO bursts in, soaked, a paper bag clutched to his chest. He kicks the door shut behind him.',
  'A long beat. Somewhere below, a dog barks twice and stops. MARGUERITE and DOC wait on the stairs.',
  'She sets the mug down very carefully, as if it might go off. Then she turns. Her face gives nothing away.',
  "He empties the bag on the table: keys, a torn photograph, a harbour pass with someone else's name on it.",
  'Nobody moves.',
];
const lines = [
  'You said ten minutes.',
  'I said ten minutes if the bridge was open. The bridge was not open. Nothing in this city is ever open when you need it to be.',
  'Where did you get that?',
  'It matters to the man whose name is on it. It matters to me. And it is going to matter a great deal to whoever comes looking for it tonight, so yes, Theo, it matters.',
  'Fine. The harbour office. Third drawer down, under the tide tables.',
  "I let myself in. There's a difference. A small one, admittedly.",
];
const blocks = [];
const add = (type, text, extra = {}) => blocks.push({ id: `b_${blocks.length + 1}`, type, text, ...extra });
function addScene(scene) {
  const pick = (list, offset) => list[(scene + offset) % list.length];
  const faulty = scene % 25 === 7;
  add('scene_heading', (scene % 3 ? 'INT. ' : 'EXT. ') + pick(places, 0) + (faulty ? ' -- NIGHT' : scene % 2 ? ' - NIGHT' : ' - DAY'));
  add('action', (faulty ? 'We see it. ' : '') + pick(actions, 0));
  add('action', pick(actions, 3));
  for (let exchange = 0; exchange < 4; ++exchange) {
    const extension = exchange === 2 ? { extension: faulty ? 'o.s.' : 'O.S.' } : {};
    add('character', faulty && exchange === 3 ? 'MARGERITE' : pick(names, exchange), extension);
    if (exchange === 1) add('parenthetical', faulty ? '(Not looking up.)' : '(not looking up)');
    add('dialogue', pick(lines, exchange * 3));
  }
  add('action', pick(actions, 5));
  if (scene % 4 === 3) add('transition', 'CUT TO:');
}

let scene = 0;
let pages = 0;
while (pages < 165) {
  for (let i = 0; i < 20; ++i) addScene(scene++);
  call('document.open', { text: JSON.stringify({ id: 'doc_bench', format: 'feature', titlePage: {}, blocks }) });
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

console.log(`${pages} pages, ${blocks.length} blocks, ${call('checker.check').issues.length} issues`);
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
