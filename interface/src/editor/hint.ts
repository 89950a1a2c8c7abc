import type { EditorState } from 'prosemirror-state';
import { shortcutText } from '../platform/shortcutText';
import { activeBlock } from './activeBlock';
import { typeName } from './blockTypes';
import { nextOnEnter, nextOnTab, plainType } from './elementFlow';
import { formatOf } from './scriptFormat';
import { tabMemoryOf } from './tabMemory';

/** "{Type} · Tab for {type} · Enter for {type}", with the dual-dialogue key in screen formats. */
export function hintText(state: EditorState): string {
  const format = formatOf(state);
  const { node } = activeBlock(state);
  const type = node.attrs.type as string;
  const empty = node.content.size === 0;
  const tab = format.palette.length > 0 ? nextOnTab(format, type, empty, tabMemoryOf(state) !== null) : type;
  const plain = plainType(format);
  const enter = empty && type !== plain ? plain : nextOnEnter(format, type);
  const dual = format.kind === 'screen' ? ` · ${shortcutText('CmdOrCtrl+D')} dual dialogue` : '';
  return `${typeName(type)} · Tab for ${typeName(tab)} · Enter for ${typeName(enter)}${dual}`;
}
