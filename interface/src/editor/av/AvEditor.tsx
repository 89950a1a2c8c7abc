import { useEffect, useMemo, useRef, useState } from 'react';
import type { Block, BlockEdit } from '../../core/scriptTypes';
import { usePartVersion, useWorkspace, type WorkspaceStore } from '../../app/workspaceStore';
import { raiseNotice } from '../../app/feedback/notices';
import { runningVerdict, secondsFromField, timeText } from './timeText';
import { checkerMarks, type CheckerMark } from '../checkerMarks';
import { revisionBar, revisionNamesOf, type BlockIssue } from '../overlays';

const lengths = [6, 10, 15, 30, 60, 90, 120];

type Column = 'video' | 'audio';

function change(store: WorkspaceStore, edits: BlockEdit[], groupKey?: string): boolean {
  try {
    store.run('workspace.editorChange', { edits, groupKey, at: Date.now() });
    return true;
  } catch (error) {
    raiseNotice(error instanceof Error ? error.message : String(error));
    return false;
  }
}

function GrowingText(props: {
  value: string;
  placeholder: string;
  label: string;
  onChange(text: string): void;
  onKeyDown(event: React.KeyboardEvent<HTMLTextAreaElement>): void;
  inputRef(element: HTMLTextAreaElement | null): void;
}) {
  const ref = useRef<HTMLTextAreaElement | null>(null);
  useEffect(() => {
    const element = ref.current;
    if (!element) return;
    element.style.height = 'auto';
    element.style.height = `${element.scrollHeight}px`;
  }, [props.value]);
  return (
    <textarea
      ref={(element) => {
        ref.current = element;
        props.inputRef(element);
      }}
      rows={1}
      aria-label={props.label}
      placeholder={props.placeholder}
      value={props.value}
      onChange={(event) => props.onChange(event.target.value)}
      onKeyDown={props.onKeyDown}
    />
  );
}

function RevisionBar({ colour, title }: { colour: string; title: string }) {
  return <span className="revision-bar" title={title} style={{ background: colour }} />;
}

export interface AvEditorProps {
  /** The format checker's issues, marked on their rows unless quiet. */
  overlays?: { issues: readonly BlockIssue[]; quietChecks: boolean };
  /** A row to put the caret in, with a counter so the same row can be asked again. */
  focus?: { blockId: string; request: number } | null;
}

/** The two-column editor of a commercial: spot facts, running time, and one row per shot. */
export function AvEditor({ overlays, focus = null }: AvEditorProps) {
  const store = useWorkspace();
  usePartVersion('document');
  const { document } = store.query('document', 'document.get', {});
  const timing = store.query('document', 'pages.timing', {});
  const spot = (document.spot ?? { length: 30 }) as { length: number; client?: string; product?: string; adCode?: string; version?: string };
  const rows = document.blocks.filter((block) => block.type === 'av_row');
  const revisionNames = revisionNamesOf(store.query('document', 'revisions.colours', {}));
  const timeOf = new Map(timing.rows.map((row) => [row.blockId, row]));
  const cells = useRef(new Map<string, HTMLTextAreaElement>());
  const marks = useMemo(() => (overlays && !overlays.quietChecks ? checkerMarks(overlays.issues) : new Map<string, CheckerMark>()), [overlays]);
  useEffect(() => {
    if (focus) cells.current.get(`${focus.blockId}:video`)?.focus();
  }, [focus]);
  const [pendingFocus, setPendingFocus] = useState<{ index: number; column: Column } | null>(null);

  useEffect(() => {
    if (!pendingFocus) return;
    const row = rows[pendingFocus.index];
    const cell = row && cells.current.get(`${row.id}:${pendingFocus.column}`);
    if (cell) {
      cell.focus();
      cell.setSelectionRange(cell.value.length, cell.value.length);
    }
    setPendingFocus(null);
  });

  // The menus' Undo and Redo reach the script view as editor commands.
  useEffect(() => {
    const onCommand = (event: Event) => {
      const cmd = (event as CustomEvent<{ cmd?: string }>).detail?.cmd;
      if (cmd === 'undo' || cmd === 'redo') store.run(cmd === 'undo' ? 'workspace.undo' : 'workspace.redo', {});
    };
    window.addEventListener('quillane:editor', onCommand);
    return () => window.removeEventListener('quillane:editor', onCommand);
  }, [store]);

  const setSpot = (fields: Parameters<typeof store.run<'document.setSpot'>>[1]) => {
    try {
      store.run('document.setSpot', fields);
    } catch (error) {
      raiseNotice(error instanceof Error ? error.message : String(error));
    }
  };
  const setText = (row: Block, column: Column, text: string) => {
    const changes = column === 'video' ? { text } : { audio: text };
    change(store, [{ kind: 'update', blockId: row.id, changes }], `type:${row.id}`);
  };
  const insertAfter = (row: Block | null, index: number) => {
    const afterId = row?.id ?? (document.blocks.length > 0 ? document.blocks[document.blocks.length - 1].id : null);
    if (change(store, [{ kind: 'insert', afterId, block: { type: 'av_row', text: '', audio: '' } }])) {
      setPendingFocus({ index, column: 'video' });
    }
  };
  const onKey = (row: Block, index: number, column: Column) => (event: React.KeyboardEvent<HTMLTextAreaElement>) => {
    const mod = event.ctrlKey || event.metaKey;
    if (event.key === 'Enter' && !event.shiftKey && !mod) {
      event.preventDefault();
      if (column === 'video') cells.current.get(`${row.id}:audio`)?.focus();
      else insertAfter(row, index + 1);
    } else if (event.key === 'Backspace' && mod && row.text === '' && !(row.audio ?? '') && rows.length > 1) {
      event.preventDefault();
      if (change(store, [{ kind: 'delete', blockId: row.id }])) setPendingFocus({ index: Math.max(0, index - 1), column: 'audio' });
    } else if (mod && event.key.toLowerCase() === 'z') {
      event.preventDefault();
      store.run(event.shiftKey ? 'workspace.redo' : 'workspace.undo', {});
    } else if (mod && event.key.toLowerCase() === 'y') {
      event.preventDefault();
      store.run('workspace.redo', {});
    }
  };

  return (
    <div className="av-editor" data-testid="av-editor">
      <div className="av-header">
        <label>
          Client <input value={spot.client ?? ''} maxLength={200} onChange={(event) => setSpot({ client: event.target.value })} />
        </label>
        <label>
          Product <input value={spot.product ?? ''} maxLength={200} onChange={(event) => setSpot({ product: event.target.value })} />
        </label>
        <label>
          Length{' '}
          <select value={spot.length} onChange={(event) => setSpot({ length: Number(event.target.value) })}>
            {(lengths.includes(spot.length) ? lengths : [...lengths, spot.length].sort((a, b) => a - b)).map((seconds) => (
              <option key={seconds} value={seconds}>
                {timeText(seconds)}
              </option>
            ))}
          </select>
        </label>
        <label>
          ISCI / Ad-ID{' '}
          <input value={spot.adCode ?? ''} maxLength={200} placeholder="ABCD1234000H" onChange={(event) => setSpot({ adCode: event.target.value })} />
        </label>
        <label>
          Version <input value={spot.version ?? ''} maxLength={200} placeholder="v1" onChange={(event) => setSpot({ version: event.target.value })} />
        </label>
        <span className="av-running" title="Estimated at 2.5 spoken words per second" data-testid="av-running">
          {timing.totalText} / {timeText(spot.length)} · {runningVerdict(timing.total, spot.length)}
        </span>
      </div>
      <table className="av-table">
        <thead>
          <tr>
            <th>Time</th>
            <th>Video</th>
            <th>Audio</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row, index) => {
            const time = timeOf.get(row.id);
            const mark = marks.get(row.id);
            return (
              <tr key={row.id} className="av-row" data-block={row.id}>
                <td className="av-time">
                  {row.revision && row.revision !== 'white' && <RevisionBar {...revisionBar(revisionNames, row.revision)} />}
                  {mark && <span className={`checker-marker checker-${mark.severity}`} title={mark.title} />}
                  <span>{time ? timeText(time.start) : ''}</span>
                  <input
                    type="number"
                    min={0}
                    max={3600}
                    step={0.5}
                    aria-label="Seconds"
                    title="Shot length in seconds (blank = estimate from the audio)"
                    placeholder={time ? String(time.seconds) : ''}
                    value={row.seconds ?? ''}
                    onChange={(event) => {
                      const seconds = secondsFromField(event.target.value);
                      change(store, [{ kind: 'update', blockId: row.id, changes: { seconds } }]);
                    }}
                  />
                </td>
                <td>
                  <GrowingText
                    label="Video"
                    placeholder="WIDE: what we see"
                    value={row.text}
                    inputRef={(element) => (element ? cells.current.set(`${row.id}:video`, element) : cells.current.delete(`${row.id}:video`))}
                    onChange={(text) => setText(row, 'video', text)}
                    onKeyDown={onKey(row, index, 'video')}
                  />
                </td>
                <td>
                  <GrowingText
                    label="Audio"
                    placeholder="ANNCR (V.O.): what we hear"
                    value={row.audio ?? ''}
                    inputRef={(element) => (element ? cells.current.set(`${row.id}:audio`, element) : cells.current.delete(`${row.id}:audio`))}
                    onChange={(text) => setText(row, 'audio', text)}
                    onKeyDown={onKey(row, index, 'audio')}
                  />
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
      <button type="button" className="av-add" onClick={() => insertAfter(null, rows.length)}>
        + Add shot
      </button>
    </div>
  );
}
