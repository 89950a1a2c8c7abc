import { useState } from 'react';
import type { Block, BlockEdit } from '../../core/scriptTypes';
import { usePartVersion, useWorkspace } from '../../app/workspaceStore';
import { raiseNotice } from '../../app/feedback/notices';

/** One row of text area per 60 characters, at least one. */
export function dialogueRows(text: string): number {
  return Math.max(1, Math.ceil(text.length / 60));
}

/** The "Characters and Dialogue" view: one character's speeches at a time, edited in place. */
export function DialogueView({ onShowInScript }: { onShowInScript(blockId: string): void }) {
  const store = useWorkspace();
  usePartVersion('document');
  const statistics = store.query('document', 'dialogue.listStatistics', {});
  const [picked, setPicked] = useState<string | null>(null);
  const name = picked && statistics.some((entry) => entry.name === picked) ? picked : (statistics[0]?.name ?? null);
  const speeches = name ? store.query('document', 'speeches.list', { name }) : [];
  const lineIds = speeches.flatMap((speech) => speech.lineIds);
  const blocks = store.query('document', 'document.getBlocks', { ids: lineIds });
  const byId = new Map<string, Block>(blocks.map((block) => [block.id, block]));
  const totalWords = statistics.reduce((sum, entry) => sum + entry.words, 0);

  const edit = (block: Block, text: string) => {
    const edits: BlockEdit[] = [{ kind: 'update', blockId: block.id, changes: { text } }];
    try {
      store.run('workspace.editorChange', { edits, groupKey: `type:${block.id}`, at: Date.now() });
    } catch (error) {
      raiseNotice(error instanceof Error ? error.message : String(error));
    }
  };

  if (statistics.length === 0) {
    return (
      <div className="dialogue-view dialogue-view--empty" data-testid="dialogue-view">
        No dialogue yet. Characters appear here once they speak.
      </div>
    );
  }

  let lastScene: string | null | undefined;
  return (
    <div className="dialogue-view" data-testid="dialogue-view">
      <aside className="dialogue-view__list">
        <h2>Characters</h2>
        <ul>
          {statistics.map((entry) => (
            <li key={entry.name}>
              <button type="button" aria-pressed={entry.name === name} onClick={() => setPicked(entry.name)}>
                <span className="dialogue-view__name">{entry.name}</span>
                <span className="dialogue-view__summary">{entry.summary}</span>
                <span className="dialogue-view__bar" style={{ width: `${totalWords > 0 ? (entry.words / totalWords) * 100 : 0}%` }} />
              </button>
            </li>
          ))}
        </ul>
      </aside>
      <section className="dialogue-view__speeches">
        <h2>
          {name}: {speeches.length} speeches
        </h2>
        {speeches.map((speech) => {
          const newScene = speech.sceneId !== lastScene;
          lastScene = speech.sceneId;
          return (
            <div key={speech.cueId} className="dialogue-view__speech">
              {newScene && speech.sceneId && (
                <button type="button" className="dialogue-view__scene" onClick={() => onShowInScript(speech.sceneId!)}>
                  {speech.heading}
                </button>
              )}
              <div className="dialogue-view__lines">
                {speech.lineIds.map((id) => {
                  const block = byId.get(id);
                  if (!block) return null;
                  return block.type === 'parenthetical' ? (
                    <input key={id} aria-label="Parenthetical" value={block.text} onChange={(event) => edit(block, event.target.value)} />
                  ) : (
                    <textarea
                      key={id}
                      aria-label="Dialogue"
                      rows={dialogueRows(block.text)}
                      value={block.text}
                      onChange={(event) => edit(block, event.target.value)}
                    />
                  );
                })}
                <button type="button" title="Show in script" onClick={() => onShowInScript(speech.cueId)}>
                  ↗
                </button>
              </div>
            </div>
          );
        })}
      </section>
    </div>
  );
}
