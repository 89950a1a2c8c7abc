import type { Node as ProseNode } from 'prosemirror-model';
import { PluginKey } from 'prosemirror-state';
import { Decoration, DecorationSet, type EditorView } from 'prosemirror-view';
import { shortcutText } from '../platform/shortcutText';
import { blockDecorationsPlugin } from './blockDecorations';

export const dualKey = new PluginKey('dual');

function isSpeechLine(type: string): boolean {
  return type === 'dialogue' || type === 'parenthetical';
}

function badge(onToggle: (view: EditorView, index: number) => void, index: number) {
  return (view: EditorView) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'dual-badge';
    button.textContent = 'DUAL';
    button.title = `Dual dialogue (${shortcutText('CmdOrCtrl+D')})`;
    button.contentEditable = 'false';
    button.addEventListener('mousedown', (event) => {
      event.preventDefault();
      onToggle(view, index);
    });
    return button;
  };
}

/**
 * Draws each cue's extension in parentheses after its name, the "DUAL" badge after a dual cue, and
 * "in-dual" on the blocks of both speeches of a dual pair.
 */
export function dualPlugin(onToggle: (view: EditorView, index: number) => void) {
  return blockDecorationsPlugin(dualKey, (state) => {
    const doc = state.doc;
    const out: Decoration[] = [];
    // Speeches as [start position, end position], to mark a dual one and the one before it.
    let previous: { from: number; to: number; end: number } | null = null;
    let current: { from: number; to: number; end: number; dual: boolean } | null = null;
    let pos = 0;
    const close = () => {
      if (current?.dual && previous) {
        out.push(...rangeNodes(doc, previous.from, previous.to), ...rangeNodes(doc, current.from, current.to));
      }
      if (current) previous = current;
      current = null;
    };
    for (let i = 0; i < doc.childCount; i++) {
      const node = doc.child(i);
      const type = node.attrs.type as string;
      const meta = (node.attrs.meta ?? {}) as { extension?: string; dual?: boolean };
      if (type === 'character') {
        close();
        current = { from: pos, to: pos + node.nodeSize, end: pos + node.nodeSize, dual: meta.dual === true };
        const end = pos + 1 + node.content.size;
        if (meta.extension) {
          const extension = document.createElement('span');
          extension.className = 'cue-extension';
          extension.textContent = ` (${meta.extension})`;
          out.push(Decoration.widget(end, extension, { side: 1, key: `ext:${meta.extension}`, ignoreSelection: true }));
        }
        if (meta.dual) out.push(Decoration.widget(end, badge(onToggle, i), { side: 2, key: `dual:${i}` }));
      } else if (current && isSpeechLine(type)) {
        current.to = pos + node.nodeSize;
        current.end = current.to;
      } else if (current && (type === 'note' || type === 'section' || type === 'synopsis')) {
        // Hidden blocks don't break a speech.
      } else {
        close();
        previous = null;
      }
      pos += node.nodeSize;
    }
    close();
    return DecorationSet.create(doc, out);
  }, []);
}

function rangeNodes(doc: ProseNode, from: number, to: number): Decoration[] {
  const out: Decoration[] = [];
  doc.nodesBetween(from, to, (node, pos) => {
    out.push(Decoration.node(pos, pos + node.nodeSize, { class: 'in-dual' }));
    return false;
  });
  return out;
}
