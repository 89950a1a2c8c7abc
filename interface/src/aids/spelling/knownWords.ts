import { findWords, normalisedWord } from './words';

/** The block types whose words are names: cues, scene headings and transitions. */
const nameTypes = new Set(['character', 'scene_heading', 'transition']);

// Words of a heading or cue that say where or when, not who: a name line doesn't make them known.
const notNames = new Set([
  'int', 'ext', 'est', 'i', 'e', 'day', 'night', 'morning', 'evening', 'afternoon', 'dusk', 'dawn', 'later',
  'continuous', 'same', 'moments', 'cont', 'd', 'v', 'o', 's', 'f',
]);

/** The trade's abbreviations and words, known in every script. */
export const scriptTerms: readonly string[] = [
  'vo', 'os', 'oc', 'sfx', 'vfx', 'fx', 'mos', 'pov', 'ots', 'cu', 'ecu', 'mcu', 'ms', 'ws', 'els', 'ls', 'anncr',
  "vo's", "cont'd", 'contd', 'int', 'ext', 'intercut', 'superimpose', 'smash', 'fade', 'dissolve', 'cgi', 'b-roll',
  'broll', 'dp', 'pa', 'ad', 'tv', 'ok', 'okay',
];

export function isNameType(type: string): boolean {
  return nameTypes.has(type);
}

/**
 * The words a script knows besides the dictionary, all normalised: every word of its names (and
 * the same without a final "'s"), the script terms, and the words of the script's own dictionary.
 */
export function knownWords(blocks: Iterable<{ type: string; text: string }>, dictionary: readonly string[] = []): Set<string> {
  const known = new Set(scriptTerms);
  for (const block of blocks) {
    if (!nameTypes.has(block.type)) continue;
    for (const { word } of findWords(block.text)) {
      const normal = normalisedWord(word);
      for (const candidate of normal.endsWith("'s") ? [normal, normal.slice(0, -2)] : [normal]) {
        if (!notNames.has(candidate)) known.add(candidate);
      }
    }
  }
  for (const entry of dictionary) {
    for (const { word } of findWords(entry)) known.add(normalisedWord(word));
  }
  return known;
}
