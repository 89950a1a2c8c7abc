import { acceleratorSymbols } from './accelerators';
import { placedCommands, type Menu } from './menuModel';
import { Sheet } from './Sheet';

const writingRows: [string, string][] = [
  ['Tab', 'Next element type (Scene Heading, Action, Character…)'],
  ['⇧Tab', 'Previous element type'],
  ['Enter', 'Start the next element: after dialogue, the other speaker'],
  ['⇧Enter', 'New line inside the same element'],
  ['NAME: line', 'Typed as action, becomes a cue and dialogue'],
  ['⌘1 to ⌘7', 'Pick an element type directly'],
];

/** The keyboard shortcuts sheet: the writing keys, then every menu item that has a shortcut. */
export function ShortcutsSheet({ menus, mac, onClose }: { menus: Menu[]; mac: boolean; onClose: () => void }) {
  const sections = menus
    .filter((menu) => mac || !menu.macOnly)
    .map((menu) => ({
      label: menu.label,
      rows: placedCommands([menu]).filter((placed) => placed.command.keys),
    }))
    .filter((section) => section.rows.length > 0);

  return (
    <Sheet title="Keyboard Shortcuts" testId="shortcuts-sheet" onClose={onClose}>
      <section>
        <h3>Writing</h3>
        <dl>
          {writingRows.map(([keys, what]) => (
            <div key={keys} className="sheet__row"><dt><kbd>{keys}</kbd></dt><dd>{what}</dd></div>
          ))}
        </dl>
      </section>
      {sections.map((section) => (
        <section key={section.label}>
          <h3>{section.label}</h3>
          <dl>
            {section.rows.map(({ command, parents, path }) => (
              <div key={path} className="sheet__row">
                <dt><kbd>{acceleratorSymbols(command.keys!)}</kbd></dt>
                <dd>
                  {command.label}
                  {parents.length > 1 && <span className="sheet__path"> {parents.slice(1).join(' › ')}</span>}
                </dd>
              </div>
            ))}
          </dl>
        </section>
      ))}
    </Sheet>
  );
}
