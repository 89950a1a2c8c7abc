import type { Command } from 'prosemirror-state';
import { activeBlock } from './activeBlock';
import { nextOnTab, paletteStep } from './elementFlow';
import { formatOf } from './scriptFormat';
import { setTypeTransaction } from './setType';
import { tabMemoryKey, tabMemoryOf } from './tabMemory';

/**
 * Tab walks the element types: on an empty element first the script's flow, then the palette;
 * Shift-Tab walks back the same way through the types the block had.
 */
export function cycleCommand(back: boolean): Command {
  return (state, dispatch) => {
    const format = formatOf(state);
    if (format.palette.length === 0) return false;
    const { node, index } = activeBlock(state);
    const type = node.attrs.type as string;
    const memory = tabMemoryOf(state);
    const before = memory ? [...memory.before] : [];
    let next: string;
    if (back) next = before.pop() ?? paletteStep(format, type, -1);
    else {
      next = nextOnTab(format, type, node.textContent.length === 0, memory !== null);
      before.push(type);
    }
    if (!dispatch) return true;
    const tr = setTypeTransaction(state, next) ?? state.tr;
    tr.setMeta(tabMemoryKey, { index, id: (node.attrs.id as string | null) ?? null, type: next, before });
    dispatch(tr);
    return true;
  };
}

/** Sets the type of the block holding the caret. */
export function setTypeCommand(type: string): Command {
  return (state, dispatch) => {
    const tr = setTypeTransaction(state, type);
    if (tr && dispatch) dispatch(tr);
    return true;
  };
}

/** Mod-1 … Mod-9: the nth entry of the format's palette; a number past its end does nothing. */
export function paletteCommand(n: number): Command {
  return (state, dispatch) => {
    const type = formatOf(state).palette[n - 1];
    if (!type) return true;
    return setTypeCommand(type)(state, dispatch);
  };
}
