import { baseKeymap, toggleMark } from 'prosemirror-commands';
import { keymap } from 'prosemirror-keymap';
import { Plugin, type Command } from 'prosemirror-state';
import type { EditorLink } from './editorLink';
import { enterCommand } from './enter';
import { cycleCommand, paletteCommand } from './tabCommands';
import { dualCommand, insertElementCommand, lineFeedCommand } from './textCommands';
import { scriptSchema } from './schema';

export interface KeyHandlers {
  /** Mod-Alt-M: start a note on the selection. */
  note(): void;
}

/** The script page's keys; undo and redo go to the core's history, never the toolkit's. */
export function scriptKeymap(link: EditorLink, handlers: KeyHandlers): Plugin[] {
  const undo: Command = () => link.undo();
  const redo: Command = () => link.redo();
  const keys: Record<string, Command> = {
    Enter: enterCommand(link),
    'Shift-Enter': lineFeedCommand,
    Tab: cycleCommand(false),
    'Shift-Tab': cycleCommand(true),
    'Mod-d': dualCommand(link),
    'Mod-b': toggleMark(scriptSchema.marks.strong),
    'Mod-i': toggleMark(scriptSchema.marks.em),
    'Mod-u': toggleMark(scriptSchema.marks.underline),
    'Mod-Alt-m': () => {
      handlers.note();
      return true;
    },
    'Mod-Enter': insertElementCommand('page_break'),
    'Mod-z': undo,
    'Mod-Shift-z': redo,
    'Mod-y': redo,
  };
  for (let n = 1; n <= 9; n++) keys[`Mod-${n}`] = paletteCommand(n);
  return [keymap(keys), keymap(baseKeymap), browserHistoryGuard(link)];
}

// The browser keeps undo steps of its own for typing on the page, and they never apply here: a
// field's Undo that runs out of steps would otherwise go on to rewrite the script's paragraphs. Its
// Undo menu in the page itself means the script's undo.
function browserHistoryGuard(link: EditorLink): Plugin {
  return new Plugin({
    props: {
      handleDOMEvents: {
        beforeinput(view, event) {
          const type = event.inputType;
          if (type !== 'historyUndo' && type !== 'historyRedo') return false;
          event.preventDefault();
          if (view.hasFocus()) {
            if (type === 'historyUndo') link.undo();
            else link.redo();
          }
          return true;
        },
      },
    },
  });
}
