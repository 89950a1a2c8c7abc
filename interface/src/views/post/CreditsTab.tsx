import { CommitField } from '../breakdown/CommitField';
import type { CreditEntry, CreditSection } from './postRecords';
import { namesOf } from './postText';
import type { PostTabProps } from './usePost';

/** End credits: drafted from cast and crew, edited freely, exported for the editor's title tool. */
export function CreditsTab({ post }: PostTabProps) {
  const { lists, actions, readOnly } = post;
  const sections = lists.credits;
  const setEntries = (section: CreditSection, entries: CreditEntry[]) => actions.change('credits', section.id, { entries });
  return (
    <div className="post__tab" data-testid="post-credits">
      <header className="post__bar">
        <h2>Credits</h2>
        {sections.length > 0 && (
          <>
            <button type="button" onClick={() => actions.downloadText('report.credits')}>
              Text
            </button>
            <button type="button" onClick={() => actions.downloadPdf('report.creditsPdf')}>
              PDF
            </button>
          </>
        )}
        {!readOnly && (
          <button type="button" onClick={actions.draftCredits}>
            {sections.length === 0 ? 'Draft from cast and crew' : 'Add missing departments'}
          </button>
        )}
      </header>
      <p className="post__hint">
        End credits start from cast and crew: the cast in order of appearance, then crew by department. Edit anything, add thanks and music, and export for the editor's title tool.
      </p>
      {sections.length === 0 && <p className="post__hint">Nothing yet. Add people under Shoot › Cast and crew, then draft the credits here.</p>}
      {sections.map((section, index) => (
        <section key={section.id} className="post__credit-section" data-section={section.id}>
          <div className="post__bar">
            <CommitField
              aria-label="Heading"
              className="post__heading"
              maxLength={120}
              readOnly={readOnly}
              value={section.heading}
              onCommit={(heading) => actions.change('credits', section.id, { heading })}
            />
            {!readOnly && (
              <>
                <button type="button" disabled={index === 0} onClick={() => actions.swapSections(sections[index - 1], section)}>
                  Move up
                </button>
                <button type="button" disabled={index === sections.length - 1} onClick={() => actions.swapSections(section, sections[index + 1])}>
                  Move down
                </button>
                <button type="button" onClick={() => actions.remove('credits', section.id)}>
                  Remove
                </button>
              </>
            )}
          </div>
          <ul className="post__entries">
            {section.entries.map((entry, at) => {
              const changeEntry = (next: CreditEntry) => setEntries(section, section.entries.map((one, i) => (i === at ? next : one)));
              return (
                <li key={at}>
                  <CommitField aria-label="Role" maxLength={120} readOnly={readOnly} value={entry.role ?? ''} onCommit={(role) => changeEntry({ ...entry, role })} />
                  <CommitField
                    aria-label="Names"
                    className="post__wide"
                    placeholder="Names, separated by commas"
                    readOnly={readOnly}
                    value={entry.names.join(', ')}
                    onCommit={(text) => changeEntry({ ...entry, names: namesOf(text) })}
                  />
                  {!readOnly && (
                    <button type="button" onClick={() => setEntries(section, section.entries.filter((_, i) => i !== at))}>
                      Remove line
                    </button>
                  )}
                </li>
              );
            })}
          </ul>
          {!readOnly && (
            <button type="button" onClick={() => setEntries(section, [...section.entries, { role: '', names: [] }])}>
              + Line
            </button>
          )}
        </section>
      ))}
      {!readOnly && (
        <button type="button" className="post__add-section" onClick={() => actions.add('credits', { heading: 'Special thanks', entries: [{ role: '', names: [] }] })}>
          Add a section
        </button>
      )}
    </div>
  );
}
