import { useCallback, useEffect, useMemo, useState, useSyncExternalStore } from 'react';
import { useSpelling, type Spelling } from '../aids/spelling/spelling';
import { settledChecks } from '../app/checks/checks';
import { raiseNotice } from '../app/feedback/notices';
import { useSettledVersion, useWorkspace } from '../app/workspaceStore';
import { useProduction, useProductionStore } from '../app/production/productionStore';
import { CoreError } from '../core/core';
import { SceneNavigator } from '../views/navigator/SceneNavigator';
import { AvEditor } from './av/AvEditor';
import { ScriptEditor, type SceneAtCaret } from './ScriptEditor';
import type { SpellingInputs } from './spellingPlugin';
import { useViewOptions } from './viewOptions';

const noWords: readonly string[] = [];
const noMarks: Record<string, never[]> = {};

// Below this width the scene list and the format checks don't both fit beside a readable page.
const crampedQuery = '(max-width: 1179px)';

function useCramped(): boolean {
  return useSyncExternalStore(
    (changed) => {
      const query = window.matchMedia(crampedQuery);
      query.addEventListener('change', changed);
      return () => query.removeEventListener('change', changed);
    },
    () => window.matchMedia(crampedQuery).matches,
  );
}

/** The script view: the two-column editor for a commercial, the page for every other script. */
export function ScriptView({
  focus,
  spelling,
  onCaretBlock,
}: {
  focus: { blockId: string; serial: number } | null;
  spelling: Spelling;
  /** The block holding the caret, told only when it changes block. */
  onCaretBlock?(blockId: string | null): void;
}) {
  const store = useWorkspace();
  // Drawn again when the typing pauses, never for a keystroke: the page itself follows the keys.
  useSettledVersion('document');
  const { kind } = store.settledQuery('document', 'document.getFormat', {});
  const [scene, setScene] = useState<SceneAtCaret>({ heading: '', id: null });
  const options = useViewOptions();
  // The latest ask to show a block wins: the shell's (a view's "Show in script") or the scene list's.
  const [request, setRequest] = useState<{ blockId: string; request: number } | null>(null);
  useEffect(() => {
    if (focus) setRequest({ blockId: focus.blockId, request: focus.serial });
  }, [focus]);
  const showScene = useCallback((blockId: string) => setRequest((previous) => ({ blockId, request: (previous?.request ?? 0) + 1 })), []);
  // The checker's markers follow the settled document, never a keystroke.
  const { issues } = settledChecks(store);
  const quietChecks = options.quietChecks && !(options.showChecks && !options.focus);
  // Tag marks follow the settled script too, and every change of the records.
  const production = useProductionStore();
  useProduction();
  const breakdown = kind === 'screen';
  const tagMarks = breakdown ? production.query('breakdown.tagMarks', {}, { settled: true }) : noMarks;
  const allCategories = breakdown ? production.query('breakdown.categories', {}, { settled: true }) : null;
  const categories = useMemo(() => (allCategories ?? []).filter((category) => !category.hidden), [allCategories]);
  const overlays = useMemo(() => ({ issues, quietChecks, tagMarks, categories }), [issues, quietChecks, tagMarks, categories]);
  const onTag = useCallback(
    (anchor: { blockId: string; start: number; end: number }, category: string, allScenes: boolean) => {
      try {
        const tagged = production.run('breakdown.tagSelection', { ...anchor, category, allScenes });
        if (tagged.message) raiseNotice(tagged.message);
      } catch (error) {
        if (!(error instanceof CoreError)) throw error;
        raiseNotice(error.message);
      }
    },
    [production],
  );

  const { speller, ignored, whileTyping } = useSpelling(spelling);
  // The script's dictionary changes seldom: it is read again once typing pauses, not per keystroke.
  const dictionary = kind === 'av' ? noWords : ((store.settledQuery('document', 'document.get', {}).document.dictionary as string[] | undefined) ?? noWords);
  const spellingInputs = useMemo<SpellingInputs>(
    () => ({ speller: whileTyping ? speller : null, ignored, dictionary }),
    [speller, ignored, whileTyping, dictionary],
  );
  const onSpelling = useCallback(
    (action: 'learn' | 'ignore', word: string) => {
      if (action === 'ignore') return spelling.ignore(word);
      try {
        store.run('dictionary.learn', { word });
      } catch (error) {
        if (!(error instanceof CoreError)) throw error;
        raiseNotice(error.message);
      }
    },
    [store, spelling],
  );

  // Stable, so a new scene heading (typed into it) redraws the view but not the page.
  const onCaret = useMemo(() => onCaretBlock && ((caret: { blockId: string } | null) => onCaretBlock(caret?.blockId ?? null)), [onCaretBlock]);

  const navigator = options.showNavigator && !options.focus && kind === 'screen';
  // With the checks open in a narrow window the scene list folds to a tab, opening over the page.
  const cramped = useCramped();
  const folded = navigator && options.showChecks && cramped;
  const [unfolded, setUnfolded] = useState(false);
  const showFoldedScene = useCallback((blockId: string) => {
    setUnfolded(false);
    showScene(blockId);
  }, [showScene]);
  return (
    <div className="script-view">
      {navigator && !folded && <SceneNavigator current={scene.id} onShowScene={showScene} />}
      {folded && (
        <div className="scene-fold">
          <button type="button" className="scene-fold__tab" aria-expanded={unfolded} title="Scene List" onClick={() => setUnfolded(!unfolded)}>
            Scenes
          </button>
          {unfolded && <SceneNavigator current={scene.id} onShowScene={showFoldedScene} />}
        </div>
      )}
      <main className="page-area" data-testid="page-area" aria-label="Script">
        {options.focus && kind !== 'av' && (
          <div className="focus-bar" data-testid="focus-bar">
            {scene.heading}
          </div>
        )}
        {kind === 'av' ? (
          <AvEditor overlays={overlays} focus={request} />
        ) : (
          <ScriptEditor
            focus={request}
            onScene={setScene}
            onCaret={onCaret}
            overlays={overlays}
            spelling={spellingInputs}
            onSpelling={onSpelling}
            onTag={breakdown ? onTag : undefined}
          />
        )}
      </main>
    </div>
  );
}
