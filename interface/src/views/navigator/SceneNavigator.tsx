import { memo, useEffect, useRef } from 'react';
import { paletteScenes } from '../../app/shell/scriptFacts';
import { useSettledVersion, useWorkspace } from '../../app/workspaceStore';
import './navigator.css';

/**
 * The scene list beside the page: every scene by its number, heading and length, the caret's scene
 * marked; a click goes there.
 */
export const SceneNavigator = memo(function SceneNavigator({ current, onShowScene }: { current: string | null; onShowScene(headingId: string): void }) {
  const store = useWorkspace();
  useSettledVersion('document');
  const scenes = paletteScenes(store);
  const list = useRef<HTMLElement>(null);
  // The caret's scene stays in sight as the writer moves through the script.
  useEffect(() => {
    list.current?.querySelector('[aria-current]')?.scrollIntoView({ block: 'nearest' });
  }, [current]);
  return (
    <nav ref={list} className="scene-navigator" aria-label="Scene List" data-testid="scene-navigator">
      {scenes.length === 0 ? (
        <p className="scene-navigator__empty">Scenes appear here as you write their headings.</p>
      ) : (
        <ol>
          {scenes.map((scene) => (
            <li key={scene.id}>
              <button
                type="button"
                aria-current={scene.id === current ? 'location' : undefined}
                onClick={() => onShowScene(scene.id)}
                title={scene.heading}
              >
                <span className="scene-navigator__number">{scene.badge}.</span>
                <span className="scene-navigator__heading">{scene.heading}</span>
                {scene.eighths && <span className="scene-navigator__eighths">{scene.eighths}</span>}
              </button>
            </li>
          ))}
        </ol>
      )}
    </nav>
  );
});
