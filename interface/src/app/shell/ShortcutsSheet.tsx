import { shortcutText } from '../../platform/shortcutText';
import { placedCommands, type Menu } from './menuModel';
import { Sheet } from './Sheet';

const writingRows = (mac: boolean): [string, string][] => [
  ['Tab', 'Next element type (Scene Heading, Action, Character…)'],
  [shortcutText('Shift+Tab', mac), 'Previous element type'],
  ['Enter', 'Start the next element: after dialogue, the other speaker'],
  [shortcutText('Shift+Enter', mac), 'New line inside the same element'],
  ['NAME: line', 'Typed as action, becomes a cue and dialogue'],
  [`${shortcutText('CmdOrCtrl+1', mac)} to ${shortcutText('CmdOrCtrl+7', mac)}`, 'Pick an element type directly'],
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
          {writingRows(mac).map(([keys, what]) => (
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
                <dt><kbd>{shortcutText(command.keys!, mac)}</kbd></dt>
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
