import { toggleMark } from 'prosemirror-commands';
import type { EditorState } from 'prosemirror-state';
import type { EditorView } from 'prosemirror-view';
import { useState } from 'react';
import { shortcutText } from '../platform/shortcutText';
import { activeBlock } from './activeBlock';
import { typeName } from './blockTypes';
import type { TagCategory } from './overlays';
import { scriptSchema, type MarkName } from './schema';
import { formatOf } from './scriptFormat';
import { setTypeCommand } from './tabCommands';
import { noteNotBuilt } from './notBuilt';

const styleButtons: { mark: MarkName; label: string; title: string }[] = [
  { mark: 'strong', label: 'B', title: `Bold (${shortcutText('CmdOrCtrl+B')})` },
  { mark: 'em', label: 'I', title: `Italic (${shortcutText('CmdOrCtrl+I')})` },
  { mark: 'underline', label: 'U', title: `Underline (${shortcutText('CmdOrCtrl+U')})` },
];

function markActive(state: EditorState, mark: MarkName): boolean {
  const type = scriptSchema.marks[mark];
  const { from, to, empty, $from } = state.selection;
  if (empty) return type.isInSet(state.storedMarks ?? $from.marks()) !== undefined;
  return state.doc.rangeHasMark(from, to, type);
}

// Pressing a button keeps the caret and selection on the page; the picker and the box take focus.
function keepPageFocus(event: React.MouseEvent): void {
  const target = event.target;
  if (!(target instanceof HTMLSelectElement || target instanceof HTMLInputElement)) event.preventDefault();
}

export interface ElementBarProps {
  view: EditorView;
  state: EditorState;
  categories: TagCategory[];
  /** Starts a note on the selection; none until notes are built. */
  onNote?(): void;
  /** Tags the selection; none for a script that has no breakdown (prose), which shows no Tag… picker. */
  onTag?(category: string, allScenes: boolean): void;
}

/** Above the page: the palette's types, the three styles, notes and breakdown tags. */
export function ElementBar({ view, state, categories, onNote, onTag }: ElementBarProps) {
  const [allScenes, setAllScenes] = useState(false);
  const format = formatOf(state);
  const current = activeBlock(state).node.attrs.type as string;
  const selected = !state.selection.empty;
  const run = (command: (s: EditorState, d: EditorView['dispatch']) => boolean) => {
    command(view.state, view.dispatch);
    view.focus();
  };
  return (
    <div className="element-bar" data-testid="element-bar" onMouseDown={keepPageFocus}>
      {format.palette.map((type, i) => (
        <button
          key={type}
          type="button"
          className={type === current ? 'element-chip is-current' : 'element-chip'}
          title={i < 9 ? shortcutText(`CmdOrCtrl+${i + 1}`) : undefined}
          aria-pressed={type === current}
          onClick={() => run(setTypeCommand(type))}
        >
          {typeName(type)}
        </button>
      ))}
      <span className="element-bar__gap" />
      {styleButtons.map(({ mark, label, title }) => (
        <button
          key={mark}
          type="button"
          className={markActive(state, mark) ? 'style-button is-on' : 'style-button'}
          title={title}
          onClick={() => run(toggleMark(scriptSchema.marks[mark]))}
        >
          {label}
        </button>
      ))}
      <button
        type="button"
        disabled={!selected || !onNote}
        title={!onNote ? noteNotBuilt : selected ? `Add a note on the selected words (${shortcutText('CmdOrCtrl+Alt+M')})` : 'Select words to add a note on them'}
        onClick={onNote}
      >
        Note
      </button>
      {onTag && (
        <>
          <select
            disabled={!selected}
            value=""
            aria-label={allScenes ? 'Tag every mention…' : 'Tag…'}
            title={selected ? 'Tag the selected words for the breakdown' : 'Select words to tag them for the breakdown'}
            onChange={(event) => event.target.value && onTag(event.target.value, allScenes)}
          >
            <option value="">{allScenes ? 'Tag every mention…' : 'Tag…'}</option>
            {categories.map((category) => (
              <option key={category.id} value={category.id}>
                {category.label}
              </option>
            ))}
          </select>
          <label title="Tag the words in every scene they appear, not just this one">
            <input type="checkbox" checked={allScenes} onChange={(event) => setAllScenes(event.target.checked)} /> All scenes
          </label>
        </>
      )}
    </div>
  );
}
