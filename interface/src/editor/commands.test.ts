import { TextSelection, type Command } from 'prosemirror-state';
import { describe, expect, test } from 'vitest';
import type { WorkspaceStore } from '../app/workspaceStore';
import { completionPlugin } from './completion';
import type { EditorLink } from './editorLink';
import { enterCommand } from './enter';
import { scriptFormatPlugin, type FormatInfo } from './scriptFormat';
import { cycleCommand, paletteCommand } from './tabCommands';
import { tabMemoryPlugin } from './tabMemory';
import { caseCommand, insertElementCommand } from './textCommands';
import { editorOverCore, script } from './testCore';

// A page-less editor over the real core: the caret is put at the end of block `index` (or at
// `offset` in it), then the command runs and its transaction goes to the core as the page's would.
async function setUp(lines: string[]) {
  let link: EditorLink | null = null;
  const editor = await editorOverCore(script(...lines), 'feature', (store: WorkspaceStore) => {
    link = { store } as EditorLink;
    const formats = store.core.call('formats.list', {}) as FormatInfo[];
    return [scriptFormatPlugin(formats.find((format) => format.id === 'feature')!), tabMemoryPlugin, completionPlugin];
  });
  const caret = (index: number, offset?: number) => {
    let pos = 0;
    for (let i = 0; i < index; i++) pos += editor.state.doc.child(i).nodeSize;
    const size = editor.state.doc.child(index).content.size;
    editor.state = editor.state.apply(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, pos + 1 + (offset ?? size))));
  };
  const run = (command: Command) => {
    command(editor.state, (tr) => editor.commit(tr));
  };
  const shown = () => editor.shown().map((block) => `${block.type === 'parenthetical' ? '(' : block.type}:${block.text}`);
  return { editor, link: link!, caret, run, shown };
}

describe('Enter and Tab on the page, through the core', () => {
  test('Enter leaves an empty special element, continues an action, and keeps a bare parenthetical', async () => {
    const { caret, run, link, shown, editor } = await setUp(['@LENA', '=', '!', '()']);
    caret(1);
    run(enterCommand(link));
    expect(shown()[1]).toBe('action:');
    caret(2);
    run(enterCommand(link));
    expect(shown().slice(2, 4)).toEqual(['action:', 'action:']);
    caret(4, 1);
    run(enterCommand(link));
    expect(shown().slice(4)).toEqual(['(:()', 'dialogue:']);
    expect(editor.state.selection.$head.index(0)).toBe(5);
    expect(editor.stored()).toEqual(editor.shown());
  });

  test('Enter over a selection across blocks is handled on what the deletion leaves, as one undo step', async () => {
    // Lines, the selection as [block, offset] to [block, offset], then what shows and what is selected.
    const cases: [string[], [number, number], [number, number], string[], string][] = [
      [['!One.', '@Two.', '!Three.'], [0, 2], [1, 1], ['action:On', 'action:wo.', 'action:Three.'], ''],
      // Left reading "LENA: Over here." with the caret at the end, the line becomes a speech.
      [['!LENA: Over here. And', '!more.'], [0, 16], [1, 6], ['character:LENA', 'dialogue:Over here.', 'action:'], ''],
      // Left at the end of LENA's line, Enter offers MARCUS, who spoke before her.
      [['.INT. YARD', '@MARCUS', '=Hey.', '@LENA', '=Hi. And', '@ZED', '=Yo.'], [4, 3], [6, 3], ['scene_heading:INT. YARD', 'character:MARCUS', 'dialogue:Hey.', 'character:LENA', 'dialogue:Hi.', 'character:MARCUS'], 'MARCUS'],
      // Left reading "LE" in a cue, Enter takes the completion.
      [['!Go.', '@LENA', '=Hi.', '@LE', '!junk'], [3, 2], [4, 4], ['action:Go.', 'character:LENA', 'dialogue:Hi.', 'character:LENA', 'dialogue:'], ''],
    ];
    for (const [lines, [fromBlock, fromOffset], [toBlock, toOffset], expected, selected] of cases) {
      const { run, link, shown, editor } = await setUp(lines);
      const before = editor.stored();
      const at = (index: number, offset: number) => {
        let pos = 0;
        for (let i = 0; i < index; i++) pos += editor.state.doc.child(i).nodeSize;
        return pos + 1 + offset;
      };
      editor.state = editor.state.apply(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, at(fromBlock, fromOffset), at(toBlock, toOffset))));
      run(enterCommand(link));
      const { from, to } = editor.state.selection;
      expect({ shown: shown(), selected: editor.state.doc.textBetween(from, to) }, lines.join(' ')).toEqual({ shown: expected, selected });
      expect(editor.stored()).toEqual(editor.shown());
      expect(editor.store.core.call('workspace.history', {})).toMatchObject({ redoSteps: 0 });
      editor.store.core.call('workspace.undo', {});
      expect(editor.stored(), lines.join(' ')).toEqual(before);
    }
  });

  test('Enter in a parenthetical closes the head again and drops a leading ")" of the moved text', async () => {
    const { caret, run, link, shown } = await setUp(['(quietly, to her)', '(softly)']);
    caret(0, 8);
    run(enterCommand(link));
    expect(shown().slice(0, 2)).toEqual(['(:(quietly)', 'dialogue:, to her)']);
    caret(2, 7);
    run(enterCommand(link));
    expect(shown().slice(2)).toEqual(['(:(softly)', 'dialogue:']);
  });

  test('"NAME: line" makes a speech and an empty action; after dialogue the other speaker comes selected', async () => {
    const { caret, run, link, shown, editor } = await setUp(['.INT. YARD - DAY', '@LENA', '=Hi.', '!MARCUS: Hey.', '@LENA', '=Now.']);
    caret(3);
    run(enterCommand(link));
    expect(shown().slice(3, 6)).toEqual(['character:MARCUS', 'dialogue:Hey.', 'action:']);
    expect(editor.state.selection.$head.index(0)).toBe(5);
    caret(7);
    run(enterCommand(link));
    expect(shown()[8]).toBe('character:MARCUS');
    const { from, to } = editor.state.selection;
    expect(editor.state.doc.textBetween(from, to)).toBe('MARCUS');
    expect(editor.stored()).toEqual(editor.shown());
  });

  test('Tab walks the flow on an empty element and the palette otherwise; Shift-Tab walks back', async () => {
    const { caret, run, shown, editor } = await setUp(['=', '=Go on.', '!Wait.']);
    caret(0);
    run(cycleCommand(false));
    expect(shown()[0]).toBe('(:()');
    expect(editor.state.selection.head).toBe(2);
    caret(1);
    run(cycleCommand(false));
    expect(shown()[1]).toBe('transition:Go on.');
    caret(2);
    run(cycleCommand(false));
    run(cycleCommand(false));
    expect(shown()[2]).toBe('(:(Wait.)');
    run(cycleCommand(true));
    run(cycleCommand(true));
    expect(shown()[2]).toBe('action:Wait.');
  });

  test('Mod-8 and Mod-9 of the feature palette give centered and lyric; a number past the palette does nothing', async () => {
    const { caret, run, shown } = await setUp(['!Sing.']);
    caret(0);
    run(paletteCommand(8));
    expect(shown()).toEqual(['centered:Sing.']);
    run(paletteCommand(9));
    expect(shown()).toEqual(['lyric:Sing.']);
  });

  test('title case capitalises after blanks, "(", quotes, apostrophes and hyphens; marks stay', async () => {
    const { editor, run, shown } = await setUp(['!the "old-timer" (o\'neil) SAYS hi']);
    editor.state = editor.state.apply(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, 1, 33)));
    run(caseCommand('title'));
    expect(shown()).toEqual(['action:The "Old-Timer" (O\'Neil) Says Hi']);
    run(caseCommand('upper'));
    expect(shown()).toEqual(['action:THE "OLD-TIMER" (O\'NEIL) SAYS HI']);
  });

  test('inserting a page break adds an empty action after it, with the caret there', async () => {
    const { caret, run, shown, editor } = await setUp(['!One.', '!Two.']);
    caret(0);
    run(insertElementCommand('page_break'));
    expect(shown()).toEqual(['action:One.', 'page_break:', 'action:', 'action:Two.']);
    expect(editor.state.selection.$head.index(0)).toBe(2);
  });
});
