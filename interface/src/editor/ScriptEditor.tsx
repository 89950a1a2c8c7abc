import { TextSelection, type EditorState } from 'prosemirror-state';
import { EditorView } from 'prosemirror-view';
import { memo, useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useWorkspace } from '../app/workspaceStore';
import { activeBlock } from './activeBlock';
import { activeBlockPlugin } from './activeBlockPlugin';
import { breakdownTagsPlugin } from './breakdownTagsPlugin';
import { keepCaretRoom } from './caretRoom';
import { afterNextFrame } from './afterNextFrame';
import { stage } from './keystrokeStages';
import { checkerMarkersPlugin } from './checkerMarkersPlugin';
import { completionPlugin } from './completion';
import { cowriterCaretsPlugin } from './cowriterCaretsPlugin';
import { dualPlugin } from './dualPlugin';
import { editorEvent, runEditorCommand, type EditorCommand } from './editorCommands';
import { EditorLink } from './editorLink';
import { ElementBar } from './ElementBar';
import { elementStyles } from './elementStyles';
import { FindBar } from './FindBar';
import { findPlugin, findStateOf } from './findPlugin';
import { hintText } from './hint';
import { noteKeyNotBuilt } from './notBuilt';
import { raiseNotice } from '../app/feedback/notices';
import { scriptKeymap } from './keys';
import { notesPlugin } from './notesPlugin';
import { blockRange, overlaysKey, overlaysPlugin, revisionNamesOf, type EditorOverlays } from './overlays';
import { pageStartsPlugin } from './pageStartsPlugin';
import { pasteLimitsPlugin } from './pasteLimits';
import { pasteTypesPlugin } from './pasteTypes';
import { revisionBarsPlugin } from './revisionBarsPlugin';
import { scriptSchema } from './schema';
import { formatOf, scriptFormatPlugin } from './scriptFormat';
import { suggestions } from '../aids/spelling/suggestions';
import { SpellingMenu } from './SpellingMenu';
import { replaceRangeKeepingStyles } from './styleKeeping';
import { spellingKey, spellingPlugin, type ShownMiss, type SpellingInputs } from './spellingPlugin';
import { tabMemoryOf, tabMemoryPlugin } from './tabMemory';
import { dualAtCommand, stepOverParenthesis } from './textCommands';
import { pageClosed, pageOpened } from './cowriterDocuments';
import { unseenMarksPlugin } from './unseenMarksPlugin';
import { UnseenBar, unseenBarLine } from './UnseenBar';
import { useEditorState } from './useEditorState';
import { centreCaret, useViewOptions, viewOptions } from './viewOptions';
import { PageScaler } from '../views/PageScaler';
import './editor.css';

/** What the rest of the program hands the page: what it knows about the text, and where to go. */
export interface ScriptEditorProps {
  overlays?: Partial<Omit<EditorOverlays, 'pageStarts' | 'revisionNames'>>;
  spelling?: SpellingInputs;
  /** The writer asked to add a word to the script's dictionary, or to leave it alone for now. */
  onSpelling?(action: 'learn' | 'ignore', word: string): void;
  /** A block to put the caret in (a view's "Show in script"), with a counter so the same block can be asked again. */
  focus?: { blockId: string; start?: number; end?: number; request: number } | null;
  onCaret?(caret: { blockId: string; offset: number; end?: number } | null): void;
  onStartNote?(anchor: { blockId: string; start: number; end: number }): void;
  onOpenNote?(id: string): void;
  onTag?(anchor: { blockId: string; start: number; end: number }, category: string, allScenes: boolean): void;
  /** The scene heading of the block holding the caret, for the focus-mode bar. */
  onScene?(scene: SceneAtCaret): void;
}

// What the bars around the page draw; they are drawn again only when it changes.
function barsKey(state: EditorState): string {
  const { node } = activeBlock(state);
  const find = findStateOf(state);
  const { from, to, empty } = state.selection;
  const marks = (['strong', 'em', 'underline'] as const).map((name) => {
    const type = scriptSchema.marks[name];
    return empty ? type.isInSet(state.storedMarks ?? state.selection.$from.marks()) !== undefined : state.doc.rangeHasMark(from, to, type);
  });
  return [
    formatOf(state).id,
    node.attrs.type,
    node.content.size === 0,
    empty,
    ...marks,
    tabMemoryOf(state) !== null,
    find.open,
    find.replaceShown,
    find.query,
    find.replacement,
    find.matchCase,
    find.wholeWords,
    find.matches.length,
    find.capped,
    unseenBarLine(state),
  ].join('\u0001');
}

/** The scene holding the caret: its heading upper case and the heading's id; none before the first scene. */
export interface SceneAtCaret {
  heading: string;
  id: string | null;
}

function sceneAtCaret(state: EditorState): SceneAtCaret {
  for (let i = activeBlock(state).index; i >= 0; i--) {
    const node = state.doc.child(i);
    if (node.attrs.type === 'scene_heading') return { heading: node.textContent.toUpperCase(), id: node.attrs.id as string | null };
  }
  return { heading: '', id: null };
}

function selectionAnchor(view: EditorView): { blockId: string; start: number; end: number } | null {
  const { $from, $to } = view.state.selection;
  if ($from.index(0) !== $to.index(0) || $from.depth < 1) return null;
  const id = $from.parent.attrs.id as string | null;
  return id ? { blockId: id, start: $from.parentOffset, end: $to.parentOffset } : null;
}

// The note key says so while notes are not built, rather than doing nothing.
function startNoteOnSelection(view: EditorView, props: ScriptEditorProps): void {
  if (!props.onStartNote) {
    raiseNotice(noteKeyNotBuilt);
    return;
  }
  const anchor = selectionAnchor(view);
  if (anchor && anchor.start !== anchor.end) props.onStartNote(anchor);
}

/** The script page: the element bar above it, the hint line below, find and replace over it. */
export const ScriptEditor = memo(function ScriptEditor(props: ScriptEditorProps) {
  const store = useWorkspace();
  const link = useMemo(() => new EditorLink(store), [store]);
  const mountRef = useRef<HTMLDivElement>(null);
  const queryRef = useRef<HTMLInputElement>(null);
  const propsRef = useRef(props);
  propsRef.current = props;
  const [view, setView] = useState<EditorView | null>(null);
  const [spellingMenu, setSpellingMenu] = useState<(ShownMiss & { at: { x: number; y: number }; suggestions: string[] }) | null>(null);
  const { zoom } = useViewOptions();

  useEffect(() => {
    const startNote = () => startNoteOnSelection(link.view!, propsRef.current);
    const state = link.initialState((format) => [
      scriptFormatPlugin(format),
      ...scriptKeymap(link, { note: startNote }),
      overlaysPlugin,
      tabMemoryPlugin,
      completionPlugin,
      activeBlockPlugin,
      dualPlugin((target, index) => dualAtCommand(link, index)(target.state, target.dispatch)),
      pageStartsPlugin,
      revisionBarsPlugin,
      checkerMarkersPlugin,
      breakdownTagsPlugin,
      notesPlugin((id) => propsRef.current.onOpenNote?.(id)),
      spellingPlugin((miss, at) => {
        const speller = spellingKey.getState(link.view!.state)?.inputs.speller;
        setSpellingMenu({ ...miss, at, suggestions: speller ? suggestions(miss.word, speller) : [] });
      }),
      cowriterCaretsPlugin,
      unseenMarksPlugin,
      findPlugin,
      pasteLimitsPlugin,
      pasteTypesPlugin,
    ]);
    const created = new EditorView(mountRef.current!, {
      state,
      dispatchTransaction: link.dispatch,
      attributes: { class: 'script-page', 'aria-label': 'Script page' },
      handleTextInput(target, from, to, text) {
        if (!stepOverParenthesis(target.state, from, to, text)) return false;
        target.dispatch(target.state.tr.setSelection(TextSelection.create(target.state.doc, from + 1)));
        return true;
      },
    });
    link.view = created;
    pageOpened(link);
    const revisionNames = revisionNamesOf(store.core.call('revisions.colours', {}));
    created.dispatch(created.state.tr.setMeta(overlaysKey, { revisionNames }));
    setView(created);

    // Pagination runs after the frame that shows a change (a frame, then a task), never inside the
    // keystroke; the markers are redrawn only when a page start moved.
    let shownStarts = '';
    const refreshPageStarts = () => {
      if (link.view !== created) return;
      const starts = stage('pagination', () => store.query('document', 'pages.starts', {}));
      const key = starts.map((start) => `${start.blockId}\u0000${start.label}`).join('\u0001');
      if (key === shownStarts) return;
      shownStarts = key;
      const pageStarts = Object.fromEntries(starts.map((start) => [start.blockId, start.label]));
      created.dispatch(created.state.tr.setMeta(overlaysKey, { pageStarts }));
    };
    const pagination = afterNextFrame(refreshPageStarts);
    pagination.schedule();
    const unsubscribe = store.subscribe(() => {
      link.catchUp();
      pagination.schedule();
    });
    // The unseen marks are kept as the page goes away: hidden, unloaded or closed.
    const keepUnseen = () => link.keepUnseen();
    const onHidden = () => {
      if (document.visibilityState === 'hidden') keepUnseen();
    };
    window.addEventListener('pagehide', keepUnseen);
    document.addEventListener('visibilitychange', onHidden);
    return () => {
      unsubscribe();
      window.removeEventListener('pagehide', keepUnseen);
      document.removeEventListener('visibilitychange', onHidden);
      pagination.cancel();
      link.keepUnseen();
      pageClosed(link);
      created.destroy();
      link.view = null;
    };
  }, [link, store]);

  const state = useEditorState(link, barsKey);
  const formatId = state ? formatOf(state).id : null;
  const metrics = useMemo(
    () => (formatId ? store.core.call('pages.formatMetrics', { format: formatId }) : null),
    [store, formatId],
  );

  // Overlays from the rest of the program go into the page as one transaction when they change.
  const { overlays } = props;
  useEffect(() => {
    if (view && overlays) view.dispatch(view.state.tr.setMeta(overlaysKey, overlays));
  }, [view, overlays]);

  const { spelling } = props;
  useEffect(() => {
    if (view && spelling) view.dispatch(view.state.tr.setMeta(spellingKey, spelling));
  }, [view, spelling]);

  const { focus } = props;
  useEffect(() => {
    if (!view || !focus) return;
    const range = blockRange(view.state.doc, focus.blockId, focus.start ?? 0, focus.end ?? focus.start ?? 0);
    if (!range) return;
    view.dispatch(view.state.tr.setSelection(TextSelection.create(view.state.doc, range.from, range.to)).scrollIntoView());
    view.focus();
  }, [view, focus]);

  // The caret callback and the focus-mode scene, whenever they change.
  useEffect(() => {
    if (!view) return;
    let caretKey = '';
    let sceneKey: string | null = null;
    const follow = (state: EditorState) => {
      const anchor = selectionAnchor(view);
      const caret = anchor ? { blockId: anchor.blockId, offset: anchor.start, ...(anchor.end !== anchor.start ? { end: anchor.end } : {}) } : null;
      const key = JSON.stringify(caret);
      if (key !== caretKey) {
        caretKey = key;
        propsRef.current.onCaret?.(caret);
      }
      const scene = sceneAtCaret(state);
      const sceneNow = `${scene.id}\u0000${scene.heading}`;
      if (sceneNow !== sceneKey) {
        sceneKey = sceneNow;
        propsRef.current.onScene?.(scene);
      }
    };
    follow(view.state);
    return link.onState(follow);
  }, [view, link]);

  // The caret's line keeps clear of the bars above the page and the hint line below it; the line
  // height follows the format's metrics.
  const barsRef = useRef<HTMLDivElement>(null);
  const hintRef = useRef<HTMLDivElement>(null);
  const drawn = state !== null;
  useEffect(() => {
    if (view && drawn && barsRef.current && hintRef.current) return keepCaretRoom(view, barsRef.current, hintRef.current);
  }, [view, drawn, metrics]);

  // Typewriter scrolling after every input on the page.
  useEffect(() => {
    if (!view) return;
    const onInput = () => {
      if (!viewOptions().typewriter) return;
      const scroller = view.dom.closest('.page-area') as HTMLElement | null;
      if (!scroller) return;
      const coords = view.coordsAtPos(view.state.selection.head);
      centreCaret(scroller, coords.top, coords.bottom);
    };
    view.dom.addEventListener('input', onInput);
    view.dom.addEventListener('keyup', onInput);
    return () => {
      view.dom.removeEventListener('input', onInput);
      view.dom.removeEventListener('keyup', onInput);
    };
  }, [view]);

  // The menus' commands.
  useEffect(() => {
    if (!view) return;
    const onCommand = (event: Event) => {
      const detail = (event as CustomEvent<EditorCommand>).detail;
      if (!detail || typeof detail !== 'object') return;
      runEditorCommand(view, link, detail, {
        note: () => startNoteOnSelection(view, propsRef.current),
        focusFind: () =>
          requestAnimationFrame(() => {
            queryRef.current?.focus();
            queryRef.current?.select();
          }),
      });
    };
    window.addEventListener(editorEvent, onCommand);
    return () => window.removeEventListener(editorEvent, onCommand);
  }, [view, link]);

  const closeSpellingMenu = useCallback(() => {
    setSpellingMenu(null);
    view?.focus();
  }, [view]);
  const spellingAction = (action: 'learn' | 'ignore', word: string) => {
    closeSpellingMenu();
    props.onSpelling?.(action, word);
  };
  // The word is replaced as the writer's own change, unless it no longer reads the same.
  const replaceMiss = (miss: ShownMiss, suggestion: string) => {
    closeSpellingMenu();
    if (!view || miss.to > view.state.doc.content.size || view.state.doc.textBetween(miss.from, miss.to) !== miss.word) return;
    const tr = view.state.tr;
    replaceRangeKeepingStyles(tr, miss.from, miss.to, suggestion);
    view.dispatch(tr);
  };

  const tag = (category: string, allScenes: boolean) => {
    const anchor = view && selectionAnchor(view);
    if (anchor && anchor.start !== anchor.end) props.onTag?.(anchor, category, allScenes);
  };

  return (
    <div className="script-editor">
      {metrics && <style>{elementStyles(metrics)}</style>}
      {view && state && (
        <div className="script-editor__bars" ref={barsRef}>
          <ElementBar
            view={view}
            state={state}
            categories={overlays?.categories ?? []}
            onNote={props.onStartNote && (() => startNoteOnSelection(view, props))}
            onTag={props.onTag && tag}
          />
          <FindBar view={view} state={state} queryRef={queryRef} />
          <UnseenBar view={view} state={state} />
        </div>
      )}
      <PageScaler zoom={zoom}>
        <div className="script-sheet" ref={mountRef} data-testid="script-page" />
      </PageScaler>
      {spellingMenu && (
        <SpellingMenu
          word={spellingMenu.word}
          suggestions={spellingMenu.suggestions}
          at={spellingMenu.at}
          onChoose={(suggestion) => replaceMiss(spellingMenu, suggestion)}
          onLearn={() => spellingAction('learn', spellingMenu.word)}
          onIgnore={() => spellingAction('ignore', spellingMenu.word)}
          onClose={closeSpellingMenu}
        />
      )}
      {state && (
        <div className="hint-line" data-testid="hint-line" ref={hintRef}>
          {hintText(state)}
        </div>
      )}
    </div>
  );
});
