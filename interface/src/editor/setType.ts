import { TextSelection, type EditorState, type Transaction } from 'prosemirror-state';
import { activeBlock } from './activeBlock';

const retypeMeta = 'quillane.retype';

/** Parentheses around the whole text, as a parenthetical carries them. */
export function enclosed(text: string): boolean {
  return text.length >= 2 && text.startsWith('(') && text.endsWith(')');
}

/**
 * Sets the type of the paragraph holding the caret. A parenthetical gets its parentheses (the caret
 * before the closing one); leaving parenthetical drops them. Null when the type is already that.
 */
export function setTypeTransaction(state: EditorState, type: string, tr: Transaction = state.tr): Transaction | null {
  const { node, pos } = activeBlock(tr);
  const old = node.attrs.type as string;
  if (old === type) return null;
  tr.setNodeMarkup(pos, null, { ...node.attrs, type });
  const start = pos + 1;
  const text = node.textContent;
  const schema = state.schema;
  if (type === 'parenthetical' && !enclosed(text)) {
    let end = start + text.length;
    if (text.endsWith(')')) {
      tr.delete(end - 1, end);
      end--;
    }
    if (text.startsWith('(') && end > start) {
      tr.delete(start, start + 1);
      end--;
    }
    tr.insert(end, schema.text(')'));
    tr.insert(start, schema.text('('));
    tr.setSelection(TextSelection.create(tr.doc, end + 1));
  } else if (old === 'parenthetical' && enclosed(text)) {
    const head = tr.selection.head;
    const end = start + text.length;
    tr.delete(end - 1, end);
    tr.delete(start, start + 1);
    const caret = Math.max(start, Math.min(head - 1, start + text.length - 2));
    tr.setSelection(TextSelection.create(tr.doc, caret));
  }
  return tr.setMeta(retypeMeta, true);
}

/** A type change, which the Tab memory doesn't count as typing. */
export function isRetype(tr: Transaction): boolean {
  return tr.getMeta(retypeMeta) === true;
}
