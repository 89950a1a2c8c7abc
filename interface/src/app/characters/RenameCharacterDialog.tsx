import { useState } from 'react';
import { Sheet } from '../shell/Sheet';
import { useSettledVersion, useWorkspace } from '../workspaceStore';
import { canRename } from './renameCharacter';

/** "Rename a character": a cue's name, changed everywhere it appears in one step. */
export function RenameCharacterDialog({ onRename, onClose }: { onRename: (oldName: string, newName: string) => void; onClose: () => void }) {
  const store = useWorkspace();
  useSettledVersion('document');
  // The distinct name keys of the cues, sorted by character codes.
  const names = store.settledQuery('document', 'characters.listNames', {});
  const [picked, setPicked] = useState<string | null>(null);
  const [newName, setNewName] = useState('');
  const chosen = picked !== null && names.includes(picked) ? picked : (names[0] ?? '');
  const enabled = canRename(chosen, newName);

  return (
    <Sheet title="Rename a character" testId="rename-character" onClose={onClose}>
      {names.length === 0 ? (
        <p>No characters speak in this script yet.</p>
      ) : (
        <form
          className="rename-character"
          onSubmit={(event) => {
            event.preventDefault();
            if (!enabled) return;
            onClose();
            onRename(chosen, newName);
          }}
        >
          <label className="title-page__field">
            <span>Character</span>
            <select value={chosen} onChange={(event) => setPicked(event.target.value)}>
              {names.map((name) => (
                <option key={name} value={name}>
                  {name}
                </option>
              ))}
            </select>
          </label>
          <label className="title-page__field">
            <span>New name</span>
            <input autoFocus value={newName} placeholder="e.g. THEO" onChange={(event) => setNewName(event.target.value)} />
          </label>
          <p className="rename-character__hint">Changes every cue, and the name wherever it appears in action and dialogue. Undo takes it back.</p>
          <button type="submit" disabled={!enabled}>
            Rename
          </button>
        </form>
      )}
    </Sheet>
  );
}
