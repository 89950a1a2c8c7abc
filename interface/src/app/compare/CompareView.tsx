import { useMemo, useState } from 'react';
import type { ComparedLine, ComparisonEntry } from '../../core/compareTypes';
import { elementStyles } from '../../editor/elementStyles';
import { Sheet } from '../shell/Sheet';
import { useWorkspace } from '../workspaceStore';
import { countTexts, shownSections, wordsAreTheSame, type ShownLine } from './compareSections';
import type { ShownComparison } from './draftComparison';
import * as messages from './messages';
import './compare.css';

/** The compare view: what was rewritten, added, cut or left the same, scene by scene, down to the words. */
export function CompareView({ shown, onClose }: { shown: ShownComparison; onClose: () => void }) {
  const store = useWorkspace();
  const [onlyChanges, setOnlyChanges] = useState(true);
  const { comparison } = shown;
  const sections = useMemo(() => shownSections(comparison, onlyChanges), [comparison, onlyChanges]);
  // The open script's format lays the lines out, as its page does.
  const styles = useMemo(() => elementStyles(store.core.call('pages.formatMetrics', {}), '.compare-lines'), [store]);

  return (
    <Sheet title={messages.compareTitle} testId="compare-view" className="compare" onClose={onClose}>
      <style>{styles}</style>
      <p className="compare__drafts">{messages.fromTo(shown.earlier, shown.later)}</p>
      <div className="compare__counts" data-testid="compare-counts">
        {countTexts(comparison).map((text) => (
          <span key={text}>{text}</span>
        ))}
        <label>
          <input type="checkbox" checked={onlyChanges} onChange={(event) => setOnlyChanges(event.target.checked)} />
          {messages.onlyChanges}
        </label>
      </div>
      {wordsAreTheSame(comparison) && <p className="compare__same">{messages.wordsTheSame}</p>}
      {sections.map(({ entry, lines }, index) => (
        <section key={index} className={`compare__scene compare__scene--${entry.mark}`} data-testid="compare-scene">
          <SceneHead entry={entry} />
          <div className="compare-lines">
            {lines.map((shownLine, at) => (
              <Line key={at} shown={shownLine} />
            ))}
          </div>
        </section>
      ))}
    </Sheet>
  );
}

function SceneHead({ entry }: { entry: ComparisonEntry }) {
  return (
    <header className="compare__head">
      <h3>
        <span className="compare__kind">{messages.kindLabel[entry.mark]}</span>
        {entry.number && <span className="compare__number">{entry.number}</span>}
        {entry.mark === 'cut' ? <s>{entry.heading}</s> : <span>{entry.heading}</span>}
      </h3>
      {entry.oldHeading && <p className="compare__was">{messages.was(entry.oldHeading)}</p>}
    </header>
  );
}

function Line({ shown }: { shown: ShownLine }) {
  if (shown.kind === 'folded') return <p className="compare-line compare-line--folded">{messages.linesTheSame(shown.count)}</p>;
  const { line } = shown;
  return (
    <p className={`block block-${line.type} compare-line compare-line--${line.mark}`} data-mark={line.mark}>
      {line.mark === 'added' && <span className="compare-sr">{messages.addedLine}</span>}
      {line.mark === 'cut' && <span className="compare-sr">{messages.cutLine}</span>}
      {line.mark === 'changed' ? <Runs line={line} /> : line.text}
    </p>
  );
}

function Runs({ line }: { line: ComparedLine }) {
  return (
    <>
      {(line.runs ?? []).map((run, index) => {
        const gap = index > 0 ? ' ' : '';
        if (run.mark === 'same') return <span key={index}>{gap + run.text}</span>;
        const Mark = run.mark === 'added' ? 'ins' : 'del';
        return (
          <span key={index}>
            {gap}
            <Mark>
              <span className="compare-sr">{run.mark === 'added' ? messages.addedWords : messages.cutWords}</span>
              {run.text}
            </Mark>
          </span>
        );
      })}
    </>
  );
}
