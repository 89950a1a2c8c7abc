// The scenes of the benchmarks' long script (the same as long_script.h), for the scripts that drive
// the WebAssembly core or the cli from Node.
const places = ['KITCHEN', 'STAIRWELL', 'HARBOUR OFFICE', 'CAR', 'ROOFTOP', 'DINER'];
const names = ['LENA', 'THEO', 'MARGUERITE', 'DOC'];
export const actions = [
  'Rain needles the window. Lena stands at the sink, a chipped mug in both hands, watching the street below.',
  'Theo bursts in, soaked, a paper bag clutched to his chest. He kicks the door shut behind him.',
  'A long beat. Somewhere below, a dog barks twice and stops.',
  'She sets the mug down very carefully, as if it might go off. Then she turns. Her face gives nothing away. Not yet.',
  'The kettle starts to scream.',
  "He empties the bag on the table: keys, a torn photograph, a harbour pass with someone else's name on it.",
  'Marguerite watches them both from the doorway, arms folded, coat still on.',
  'Nobody moves.',
];
export const lines = [
  'You said ten minutes.',
  'I said ten minutes if the bridge was open. The bridge was not open. Nothing in this city is ever open when you need it to be.',
  'Where did you get that?',
  'Does it matter?',
  'It matters to the man whose name is on it. It matters to me. And it is going to matter a great deal to whoever comes looking for it tonight, so yes, Theo, it matters.',
  'Fine. The harbour office. Third drawer down, under the tide tables.',
  'You broke in.',
  "I let myself in. There's a difference. A small one, admittedly.",
];

/**
 * The blocks of `count` scenes, ids b_1, b_2, … in order; `numbered` gives the headings 1, 2, …
 * With `faults`, every 25th scene has a heading with a double hyphen, a lower-case extension, a
 * parenthetical with a period, a "We see" and a misspelt cue.
 */
export function sceneBlocks(count, { numbered = false, faults = false } = {}) {
  const blocks = [];
  const add = (type, text, extra = {}) => blocks.push({ id: `b_${blocks.length + 1}`, type, text, ...extra });
  for (let n = 0; n < count; n++) {
    const pick = (list, offset) => list[(n + offset) % list.length];
    const faulty = faults && n % 25 === 7;
    add('scene_heading', `${n % 3 ? 'INT.' : 'EXT.'} ${pick(places, 0)}${faulty ? ' -- NIGHT' : n % 2 ? ' - NIGHT' : ' - DAY'}`,
      numbered ? { sceneNumber: String(n + 1) } : {});
    add('action', (faulty ? 'We see it. ' : '') + pick(actions, 0));
    add('action', pick(actions, 3));
    for (let exchange = 0; exchange < 4; exchange++) {
      add('character', faulty && exchange === 3 ? 'MARGERITE' : pick(names, exchange),
        exchange === 2 ? { extension: faulty ? 'o.s.' : 'O.S.' } : {});
      if (exchange === 1) add('parenthetical', faulty ? '(Not looking up.)' : '(not looking up)');
      add('dialogue', pick(lines, exchange * 3));
    }
    add('action', pick(actions, 5));
    if (n % 4 === 3) add('transition', 'CUT TO:');
  }
  return blocks;
}

/** The script of `count` scenes as document JSON. */
export function scriptOfScenes(count, { titlePage = {}, numbered = false, faults = false } = {}) {
  return { id: 'doc_bench', format: 'feature', titlePage, blocks: sceneBlocks(count, { numbered, faults }) };
}
