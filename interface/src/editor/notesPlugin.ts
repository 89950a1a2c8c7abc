import { Plugin, PluginKey } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { blockRange, memoDecorations } from './overlays';

export const notesKey = new PluginKey('notes');

/**
 * Unresolved notes: their words marked (more strongly for the active note), or a pin where the
 * range is empty. Clicking marked words opens the note.
 */
export function notesPlugin(openNote: (id: string) => void) {
  return new Plugin({
    key: notesKey,
    props: {
      decorations: memoDecorations((state, overlays) => {
        const out: Decoration[] = [];
        for (const note of overlays.notes) {
          if (note.resolved) continue;
          const range = blockRange(state.doc, note.blockId, note.start, note.end);
          if (!range) continue;
          const active = note.id === overlays.activeNoteId;
          if (range.from === range.to) {
            const pin = document.createElement('span');
            pin.className = active ? 'note-pin note-active' : 'note-pin';
            pin.title = note.text;
            pin.dataset.note = note.id;
            pin.contentEditable = 'false';
            out.push(Decoration.widget(range.from, pin, { side: 1, key: `pin:${note.id}:${active}` }));
          } else {
            out.push(
              Decoration.inline(range.from, range.to, {
                class: active ? 'note-mark note-active' : 'note-mark',
                title: note.text,
                'data-note': note.id,
              }),
            );
          }
        }
        return DecorationSet.create(state.doc, out);
      }),
      handleClick(_view, _pos, event) {
        const target = (event.target as HTMLElement | null)?.closest?.('[data-note]') as HTMLElement | null;
        if (!target?.dataset.note) return false;
        openNote(target.dataset.note);
        return false;
      },
    },
  });
}
