import { Plugin, PluginKey, type EditorState } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { findMatches, type FindOptions, type Match } from './find';

/** The find state: open or not, the replace row, the query with its options, and the matches. */
export interface FindState extends FindOptions {
  open: boolean;
  replaceShown: boolean;
  replacement: string;
  matches: Match[];
  capped: boolean;
}

export const findKey = new PluginKey<FindState>('find');

const closed: FindState = {
  open: false,
  replaceShown: false,
  query: '',
  replacement: '',
  matchCase: false,
  wholeWords: false,
  matches: [],
  capped: false,
};

function withMatches(state: FindState, doc: EditorState['doc']): FindState {
  if (!state.open) return { ...state, matches: [], capped: false };
  return { ...state, ...findMatches(doc, state) };
}

/** Find hits on the page, the selected one drawn distinctly. */
export const findPlugin = new Plugin<FindState>({
  key: findKey,
  state: {
    init: () => closed,
    apply(tr, value, _old, next) {
      const set = tr.getMeta(findKey) as Partial<FindState> | undefined;
      if (set) return withMatches({ ...value, ...set }, next.doc);
      if (tr.docChanged && value.open) return withMatches(value, next.doc);
      return value;
    },
  },
  props: {
    decorations(state) {
      const find = findKey.getState(state)!;
      if (!find.open || find.matches.length === 0) return null;
      const { from, to } = state.selection;
      return DecorationSet.create(
        state.doc,
        find.matches.map((match) =>
          Decoration.inline(match.from, match.to, { class: match.from === from && match.to === to ? 'find-hit find-current' : 'find-hit' }),
        ),
      );
    },
  },
});

export function findStateOf(state: EditorState): FindState {
  return findKey.getState(state) ?? closed;
}
