import { TextSelection, type Command } from 'prosemirror-state';
import type { Node as ProseNode } from 'prosemirror-model';
import { activeBlock, withinOneBlock } from './activeBlock';
import { completionFor } from './completion';
import type { EditorLink } from './editorLink';
import { nextOnEnter, plainType } from './elementFlow';
import { convertNameLine } from './nameLine';
import { formatOf } from './scriptFormat';
import { enclosed, setTypeTransaction } from './setType';

/**
 * Enter starts the next element in the order scripts flow: an empty special element becomes plain,
 * a "NAME: line" becomes a speech, otherwise the block splits at the caret and the new block takes
 * the Enter flow's type; after dialogue it offers the other speaker, selected.
 */
export function enterCommand(link: EditorLink): Command {
  return (state, dispatch) => {
    if (!dispatch) return true;
    const format = formatOf(state);
    const offer = completionFor(state);
    const crossing = !withinOneBlock(state);
    const tr = state.tr;
    if (crossing) tr.deleteSelection();
    const { node, pos, index } = activeBlock(tr);
    const type = node.attrs.type as string;
    const text = node.textContent;
    const plain = plainType(format);
    const { $from, $to } = tr.selection;
    const atEnd = $to.parentOffset === node.content.size;

    if (text.length === 0 && type !== plain && format.kind !== 'av') {
      dispatch(setTypeTransaction(state, plain, tr) ?? tr);
      return true;
    }
    if (type === 'action' && atEnd && !crossing && node.attrs.id && convertNameLine(tr, link, node.attrs.id as string, format)) {
      dispatch(tr.scrollIntoView());
      return true;
    }

    const schema = state.schema;
    const start = pos + 1;
    let headEnd = $from.parentOffset;
    let tail = text.slice($to.parentOffset);
    const nextType = nextOnEnter(format, type);
    // The head keeps its styles; the moved text goes on plain.
    tr.delete(start + headEnd, start + node.content.size);
    if (atEnd && offer) {
      tr.replaceWith(start, start + headEnd, schema.text(offer));
      headEnd = offer.length;
    }
    if (type === 'parenthetical') {
      const head = text.slice(0, headEnd);
      if (!enclosed(head)) {
        if (!head.endsWith(')')) {
          tr.insert(start + headEnd, schema.text(')'));
          headEnd++;
        }
        if (!head.startsWith('(')) {
          tr.insert(start, schema.text('('));
          headEnd++;
        }
      }
      if (tail.startsWith(')')) tail = tail.slice(1);
    }
    const after = start + headEnd + 1;
    let content: ProseNode[] = tail ? [schema.text(tail)] : [];
    let selectName: string | null = null;
    if (nextType === 'character' && type === 'dialogue' && tail.length === 0 && !crossing) {
      selectName = link.store.core.call('speech.otherSpeaker', { index });
      if (selectName) content = [schema.text(selectName)];
    }
    tr.insert(after, schema.nodes.element.create({ type: nextType }, content));
    if (selectName) tr.setSelection(TextSelection.create(tr.doc, after + 1, after + 1 + selectName.length));
    else tr.setSelection(TextSelection.create(tr.doc, after + 1));
    dispatch(tr.scrollIntoView());
    return true;
  };
}
