import { describe, expect, test } from 'vitest';
import type { Block } from '../core/scriptTypes';
import { blockChanges, blocksToDoc, blockToNode, nodeToBlock } from './blockConversion';
import { scriptSchema } from './schema';

describe('block and paragraph conversion', () => {
  const styled: Block = {
    id: 'b1',
    type: 'character',
    text: 'LENA bold',
    styles: [
      { start: 0, end: 4, italic: true },
      { start: 5, end: 9, bold: true, underline: true },
    ],
    extension: 'V.O.',
    dual: true,
    revision: 'blue',
  };

  test('a block becomes a paragraph with its marks and meta, and comes back as the very same block', () => {
    const node = blockToNode(styled);
    expect(node.attrs).toEqual({ id: 'b1', type: 'character', meta: { extension: 'V.O.', dual: true, revision: 'blue' } });
    expect(node.childCount).toBe(3);
    expect(node.child(0).marks.map((mark) => mark.type.name)).toEqual(['em']);
    expect(node.child(2).marks.map((mark) => mark.type.name)).toEqual(['strong', 'underline']);
    expect(blockToNode(styled)).toBe(node);
    expect(nodeToBlock(node)).toBe(styled);
  });

  test('a new paragraph becomes a block with styles normalised from its marks', () => {
    const { strong, em } = scriptSchema.marks;
    const node = scriptSchema.nodes.element.create({ id: 'b2', type: 'action', meta: { sceneNumber: '4' } }, [
      scriptSchema.text('ab', [strong.create()]),
      scriptSchema.text('cd', [strong.create(), em.create()]),
      scriptSchema.text('ef'),
    ]);
    const block = nodeToBlock(node);
    expect(block).toEqual({
      id: 'b2',
      type: 'action',
      text: 'abcdef',
      sceneNumber: '4',
      styles: [
        { start: 0, end: 2, bold: true },
        { start: 2, end: 4, bold: true, italic: true },
      ],
    });
    expect(nodeToBlock(node)).toBe(block);
    expect(blockToNode(block)).toBe(node);
  });

  test('an empty script shows as one empty action', () => {
    const doc = blocksToDoc([]);
    expect(doc.childCount).toBe(1);
    expect(doc.child(0).attrs).toEqual({ id: null, type: 'action', meta: null });
  });

  test('changes name what differs, with null for a field that went', () => {
    const after: Block = { id: 'b1', type: 'character', text: 'LENA bold', extension: 'O.S.' };
    expect(blockChanges(styled, after)).toEqual({ styles: null, extension: 'O.S.', dual: null, revision: null });
    expect(blockChanges(styled, { ...styled, styles: styled.styles!.map((run) => ({ ...run })) })).toEqual({});
  });
});
