import { Fragment, Slice } from 'prosemirror-model';
import { EditorState, TextSelection } from 'prosemirror-state';
import { describe, expect, test } from 'vitest';
import { blocksToDoc } from './blockConversion';
import { fitPasted, maxBlockText } from './pasteLimits';
import { scriptSchema } from './schema';
import { script } from './testCore';

const paragraph = (text: string, type = 'action') => scriptSchema.nodes.element.create({ type }, text ? scriptSchema.text(text) : []);

describe('pasting within the limits of a script', () => {
  test('text beyond 100,000 characters in a block is cut, counting what the block already holds', () => {
    const doc = blocksToDoc(script('!Hello'));
    const state = EditorState.create({ doc, selection: TextSelection.create(doc, 6) });
    const fits = new Slice(Fragment.from(paragraph('x'.repeat(maxBlockText - 5))), 1, 1);
    expect(fitPasted(fits, state).cut).toBe(false);
    const tooLong = new Slice(Fragment.from(paragraph('x'.repeat(maxBlockText))), 1, 1);
    const fitted = fitPasted(tooLong, state);
    expect(fitted.cut).toBe(true);
    expect(fitted.slice.content.firstChild!.textContent).toHaveLength(maxBlockText - 5);
    expect(state.apply(state.tr.replaceSelection(fitted.slice)).doc.firstChild!.textContent).toHaveLength(maxBlockText);
  });

});
