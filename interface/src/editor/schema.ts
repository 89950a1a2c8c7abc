import { Schema, type DOMOutputSpec, type Node as ProseNode } from 'prosemirror-model';
import { blockTypes } from './blockTypes';

/** The block's fields other than id, type, text and styles; null when there are none. */
export type BlockMeta = Record<string, unknown> | null;

function pastedType(dom: HTMLElement): string {
  const type = dom.getAttribute('data-type');
  // Paragraphs from other programs, or of a type this program doesn't know, arrive as action.
  return type && blockTypes.has(type) ? type : 'action';
}

/**
 * The editor's document: one element paragraph per block. `meta` carries the block's other fields
 * untouched, so a paragraph gives back the block it came from.
 */
export const scriptSchema = new Schema({
  nodes: {
    doc: { content: 'element+' },
    element: {
      content: 'text*',
      marks: '_',
      attrs: { id: { default: null }, type: { default: 'action' }, meta: { default: null } },
      // Line feeds inside a block are forced line breaks, kept as text.
      whitespace: 'pre',
      parseDOM: [
        { tag: 'p', getAttrs: (dom) => ({ type: pastedType(dom as HTMLElement) }) },
        { tag: 'h1,h2,h3,h4,h5,h6,li,blockquote,pre', getAttrs: (dom) => ({ type: pastedType(dom as HTMLElement) }) },
      ],
      toDOM(node: ProseNode): DOMOutputSpec {
        const { id, type } = node.attrs as { id: string | null; type: string };
        const attrs: Record<string, string> = { class: `block block-${type}`, 'data-type': type };
        if (id) attrs['data-block'] = id;
        return ['p', attrs, 0];
      },
    },
    text: {},
  },
  marks: {
    strong: {
      parseDOM: [
        { tag: 'strong' },
        { tag: 'b', getAttrs: (dom) => ((dom as HTMLElement).style.fontWeight !== 'normal' ? null : false) },
        { style: 'font-weight=400', clearMark: (mark) => mark.type.name === 'strong' },
        { style: 'font-weight', getAttrs: (value) => (/^(bold(er)?|[5-9]\d{2,})$/.test(value as string) ? null : false) },
      ],
      toDOM: () => ['strong', 0],
    },
    em: {
      parseDOM: [{ tag: 'i' }, { tag: 'em' }, { style: 'font-style=italic' }],
      toDOM: () => ['em', 0],
    },
    underline: {
      parseDOM: [{ tag: 'u' }, { style: 'text-decoration', getAttrs: (value) => ((value as string).includes('underline') ? null : false) }],
      toDOM: () => ['u', 0],
    },
  },
});

export type MarkName = 'strong' | 'em' | 'underline';
