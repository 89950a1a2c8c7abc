import type { Transaction } from 'prosemirror-state';

const externalMeta = 'quillane.external';

/** A transaction that shows what came from outside: not reported as a change, not the writer's typing. */
export function markExternal(tr: Transaction): Transaction {
  return tr.setMeta(externalMeta, true).setMeta('addToHistory', false);
}

export function isExternal(tr: Transaction): boolean {
  return tr.getMeta(externalMeta) === true;
}
