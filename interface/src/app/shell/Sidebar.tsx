import type { RevisionsMenuState } from '../../core/core';
import { ExportButton, type ExportChoices } from '../export/ExportButton';
import { useWorkspace } from '../workspaceStore';
import type { Menu } from './menuModel';
import { RevisionsButton } from './RevisionsButton';
import { view, type ViewGroup, type ViewId } from './views';

const groups: ViewGroup[] = ['Write', 'Plan', 'Shoot', 'Post'];

/** The project's title, where its revisions stand, and its places, grouped as the writer works through them. */
export function Sidebar({ title, offered, shown, onShow, revisions, exportChoices }: {
  title: string;
  offered: ViewId[];
  shown: ViewId;
  onShow: (id: ViewId) => void;
  /** The revisions button's state and the Revisions menu it opens. */
  revisions?: { state: RevisionsMenuState; menu: Menu };
  exportChoices?: ExportChoices;
}) {
  const store = useWorkspace();
  return (
    <nav className="sidebar" aria-label="Places" data-testid="sidebar">
      <input
        className="sidebar__title"
        aria-label="Script title"
        data-testid="project-title"
        placeholder="Untitled"
        value={title}
        onChange={(event) => store.run('document.setTitlePage', { title: event.target.value, groupKey: 'title' })}
      />
      {revisions && <RevisionsButton state={revisions.state} menu={revisions.menu} />}
      {exportChoices && <ExportButton choices={exportChoices} />}
      {groups.map((group) => {
        const places = offered.filter((id) => view(id).group === group);
        if (places.length === 0) return null;
        return (
          <section key={group} className="sidebar__group">
            <h3>{group}</h3>
            <ul>
              {places.map((id) => (
                <li key={id}>
                  <button type="button" aria-current={id === shown ? 'page' : undefined} data-view={id} onClick={() => onShow(id)}>
                    {view(id).name}
                  </button>
                </li>
              ))}
            </ul>
          </section>
        );
      })}
    </nav>
  );
}
