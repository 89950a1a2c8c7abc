// Compares the elements of two documents (JSON files written by `quillane convert`): headings with
// their numbers, cues with their extensions, parentheticals, dialogue, transitions and action, in
// order, and with --title-page the title page's fields too. Prints the first difference and exits 1.
// Usage: node same_script.mjs expected.json actual.json [--title-page]
import { readFileSync } from 'node:fs';

const kept = new Set(['scene_heading', 'character', 'parenthetical', 'dialogue', 'transition', 'action']);
const [expectedPath, actualPath, option] = process.argv.slice(2);
const elements = (document) => {
  const out = [];
  for (const block of document.blocks.filter((block) => kept.has(block.type))) {
    const text = block.text.replace(/\s+/g, ' ').trim();
    // Fountain keeps a speech with a blank line in it as one block; the page shows two paragraphs.
    if (block.type === 'dialogue' && out.at(-1)?.type === 'dialogue') {
      out.at(-1).text += ` ${text}`;
      continue;
    }
    // Fountain takes FADE IN: for a transition; printed at the action margin it reads as action.
    const type = block.type === 'transition' && /^FADE IN:?$/.test(text) ? 'action' : block.type;
    out.push({ type, text, extension: block.extension ?? '', sceneNumber: block.sceneNumber ?? '' });
  }
  const shown = out.map((e) => [e.type, e.text, e.extension, e.sceneNumber].join('|'));
  if (option !== '--title-page') return shown;
  const titlePage = document.titlePage ?? {};
  const title = ['title', 'credit', 'authors', 'contact', 'draftDate']
    .filter((key) => titlePage[key] !== undefined)
    .map((key) => `${key}=${JSON.stringify(titlePage[key])}`)
    .join(' ');
  return [`title page|${title}`, ...shown];
};

const [expected, actual] = [expectedPath, actualPath].map((path) => elements(JSON.parse(readFileSync(path, 'utf8'))));
for (let i = 0; i < Math.max(expected.length, actual.length); i++) {
  if (expected[i] !== actual[i]) {
    console.log(`element ${i + 1} differs:\n  expected ${expected[i]}\n  actual   ${actual[i]}`);
    process.exit(1);
  }
}
console.log(`${expected.length} elements alike`);
