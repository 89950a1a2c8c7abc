// Compares the elements of two documents (JSON files written by `quillane convert`): headings with
// their numbers, cues with their extensions, parentheticals, dialogue, transitions and action, in
// order. Prints the first difference and exits 1. Usage: node same_script.mjs expected.json actual.json
import { readFileSync } from 'node:fs';

const kept = new Set(['scene_heading', 'character', 'parenthetical', 'dialogue', 'transition', 'action']);
const elements = (path) =>
  JSON.parse(readFileSync(path, 'utf8'))
    .blocks.filter((block) => kept.has(block.type))
    .map((block) =>
      [block.type, block.text.replace(/\s+/g, ' ').trim(), block.extension ?? '', block.sceneNumber ?? ''].join('|'));

const [expected, actual] = process.argv.slice(2).map(elements);
for (let i = 0; i < Math.max(expected.length, actual.length); i++) {
  if (expected[i] !== actual[i]) {
    console.log(`element ${i + 1} differs:\n  expected ${expected[i]}\n  actual   ${actual[i]}`);
    process.exit(1);
  }
}
console.log(`${expected.length} elements alike`);
