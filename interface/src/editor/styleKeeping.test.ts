import { EditorState } from 'prosemirror-state';
import { describe, expect, test } from 'vitest';
import type { StyleRun } from '../core/scriptTypes';
import { blocksToDoc, docToBlocks } from './blockConversion';
import { replaceTextKeepingStyles } from './styleKeeping';

describe('replacing a block\'s text keeping styles', () => {
  test('prefix and suffix keep their styles; the changed middle takes the old style at the prefix\'s length', () => {
    const italic = (start: number, end: number): StyleRun => ({ start, end, italic: true });
    const bold = (start: number, end: number): StyleRun => ({ start, end, bold: true });
    const cases: [string, StyleRun[], string, StyleRun[]][] = [
      // "by" goes in at 3, where the old text has the plain blank.
      ['Bob ran', [italic(0, 3)], 'Bobby ran', [italic(0, 3)]],
      // Prefix "see ", suffix "a run": "Mi" takes the italic of "L".
      ['see Lena run', [italic(4, 8)], 'see Mia run', [italic(4, 7)]],
      // Past the end the style of the last old character carries on.
      ['run Bob', [bold(4, 7)], 'run Bobby', [bold(4, 9)]],
      // All three flags travel together.
      ['x ab y', [{ start: 2, end: 4, bold: true, underline: true }], 'x cd y', [{ start: 2, end: 4, bold: true, underline: true }]],
      // The middle takes one style, that of old "b": the bold of "cd" is gone.
      ['abcdef', [bold(2, 4)], 'aXYZf', []],
      // A middle that starts inside a run takes that run's style.
      ['Lena', [italic(0, 4)], 'Lenny', [italic(0, 5)]],
      // Only a deletion, found as prefix "one t" and suffix "hree": the "t" kept is the plain one of "two".
      ['one two three', [bold(0, 3), italic(8, 13)], 'one three', [bold(0, 3), italic(5, 9)]],
      ['plain', [], 'plainer', []],
      ['same', [bold(0, 2)], 'same', [bold(0, 2)]],
    ];
    for (const [before, styles, after, expected] of cases) {
      const doc = blocksToDoc([{ id: 'b0', type: 'action', text: before, ...(styles.length ? { styles } : {}) }]);
      const tr = EditorState.create({ doc }).tr;
      replaceTextKeepingStyles(tr, 0, after);
      const [block] = docToBlocks(tr.doc);
      expect({ text: block.text, styles: block.styles ?? [] }, `${before} → ${after}`).toEqual({ text: after, styles: expected });
    }
  });
});
