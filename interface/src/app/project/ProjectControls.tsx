import { useRef, useState } from 'react';
import { useWorkspace } from '../workspaceStore';
import type { ProjectCommands } from './projectCommands';
import { TitlePageDialog } from './TitlePageDialog';

// FIXME: stand-ins for the File menu until the application menu arrives; they call the same commands.
/** The project's File commands as plain controls in the title bar. */
export function ProjectControls({ commands }: { commands: ProjectCommands }) {
  const store = useWorkspace();
  const [titlePageOpen, setTitlePageOpen] = useState(false);
  const fileInput = useRef<HTMLInputElement>(null);
  const templates = store.core.call('templates.list', {});

  return (
    <div className="project-controls">
      <select
        aria-label="New from Template"
        data-testid="new-from-template"
        value=""
        onChange={(event) => {
          const choice = event.target.value;
          if (choice === 'sample') commands.openSampleScript();
          else if (choice) commands.newFromTemplate(choice);
        }}
      >
        <option value="">New from Template</option>
        {templates.map((template) => (
          <option key={template.id} value={template.id} title={template.hint}>
            {template.name}
          </option>
        ))}
        <option value="sample" title="A short scene to try things on">
          The Sample Script
        </option>
      </select>
      <button type="button" onClick={() => fileInput.current?.click()}>
        Open or Import…
      </button>
      <input
        ref={fileInput}
        type="file"
        hidden
        data-testid="open-file"
        accept=".quillane,.fountain,.spmd,.fdx,.fdxt"
        onChange={(event) => {
          const file = event.target.files?.[0];
          event.target.value = '';
          if (file) void commands.open(file);
        }}
      />
      <button type="button" onClick={() => void commands.save()}>
        Save
      </button>
      <button type="button" onClick={() => commands.saveCopy()}>
        Save a Copy of the Project…
      </button>
      <button type="button" onClick={() => setTitlePageOpen(true)}>
        Title Page…
      </button>
      {titlePageOpen && <TitlePageDialog commands={commands} onClose={() => setTitlePageOpen(false)} />}
    </div>
  );
}
