import type { Command } from 'prosemirror-state';
import type { EditorView } from 'prosemirror-view';
import { toggleMark } from 'prosemirror-commands';
import type { EditorLink } from './editorLink';
import { findNext, selectedQuery, setFind } from './findCommands';
import { findStateOf } from './findPlugin';
import { scriptSchema, type MarkName } from './schema';
import { cycleCommand, setTypeCommand } from './tabCommands';
import { caseCommand, dualCommand, insertElementCommand, type CaseChange } from './textCommands';

/** The commands the application's menus send through the window event "quillane:editor". */
export type EditorCommand =
  | { cmd: 'type'; type: string }
  | { cmd: 'cycle'; back?: boolean }
  | { cmd: 'dual' }
  | { cmd: 'style'; mark: MarkName }
  | { cmd: 'case'; to: CaseChange }
  | { cmd: 'insert'; type: string }
  | { cmd: 'note' }
  | { cmd: 'find'; replace?: boolean }
  | { cmd: 'find-selection' }
  | { cmd: 'find-next'; back?: boolean }
  | { cmd: 'undo' }
  | { cmd: 'redo' };

export const editorEvent = 'quillane:editor';

export interface CommandHandlers {
  note(): void;
  focusFind(): void;
}

function run(view: EditorView, command: Command): void {
  command(view.state, view.dispatch, view);
  view.focus();
}

/** Carries out one command on the page. Unknown commands are ignored. */
export function runEditorCommand(view: EditorView, link: EditorLink, command: EditorCommand, handlers: CommandHandlers): void {
  switch (command.cmd) {
    case 'type':
      return run(view, setTypeCommand(command.type));
    case 'cycle':
      return run(view, cycleCommand(command.back === true));
    case 'dual':
      return run(view, dualCommand(link));
    case 'style': {
      const mark = scriptSchema.marks[command.mark];
      if (mark) run(view, toggleMark(mark));
      return;
    }
    case 'case':
      return run(view, caseCommand(command.to));
    case 'insert':
      return run(view, insertElementCommand(command.type));
    case 'note':
      return handlers.note();
    case 'find': {
      const find = findStateOf(view.state);
      const query = find.query === '' ? selectedQuery(view.state) : find.query;
      setFind(view, { open: true, query, replaceShown: command.replace === true || find.replaceShown });
      return handlers.focusFind();
    }
    case 'find-selection':
      setFind(view, { open: true, query: selectedQuery(view.state) });
      return handlers.focusFind();
    case 'find-next':
      findNext(view, command.back === true);
      return;
    case 'undo':
      link.undo();
      return;
    case 'redo':
      link.redo();
      return;
  }
}
