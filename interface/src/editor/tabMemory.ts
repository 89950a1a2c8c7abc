import { Plugin, PluginKey, type EditorState, type Transaction } from 'prosemirror-state';
import { activeBlock } from './activeBlock';
import { isExternal } from './external';
import { isRetype } from './setType';

/** What Tab remembers of the block holding the caret: its present type and the types it had before. */
export interface TabMemory {
  index: number;
  id: string | null;
  type: string;
  before: string[];
}

export const tabMemoryKey = new PluginKey<TabMemory | null>('tabMemory');

function stillHolds(memory: TabMemory, tr: Transaction): boolean {
  const { node, index } = activeBlock(tr);
  if (index !== memory.index || node.attrs.type !== memory.type) return false;
  // A block that got its id from the core is still the same block.
  if (memory.id !== null && node.attrs.id !== memory.id) return false;
  return true;
}

/**
 * The Tab memory counts only while the caret stays in the block and the block keeps the remembered
 * type; typing in it forgets it.
 */
export const tabMemoryPlugin = new Plugin<TabMemory | null>({
  key: tabMemoryKey,
  state: {
    init: () => null,
    apply(tr, memory, before: EditorState) {
      const set = tr.getMeta(tabMemoryKey) as TabMemory | null | undefined;
      if (set !== undefined) return set;
      if (!memory || !stillHolds(memory, tr)) return null;
      if (tr.docChanged && !isExternal(tr) && !isRetype(tr)) {
        const was = activeBlock(before).node.textContent;
        if (activeBlock(tr).node.textContent !== was) return null;
      }
      return memory;
    },
  },
});

export function tabMemoryOf(state: EditorState): TabMemory | null {
  return tabMemoryKey.getState(state) ?? null;
}
