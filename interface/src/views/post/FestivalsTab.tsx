import { useMemo } from 'react';
import { localDate } from '../../app/localDate';
import { useProductionStore } from '../../app/production/productionStore';
import { CommitField } from '../breakdown/CommitField';
import { storedCents } from '../budget/budgetActions';
import { isAboveZero, moneyFormat } from '../budget/money';
import { MoneyField } from '../budget/MoneyField';
import { ChoiceField, DateField } from './PostFields';
import { festivalStatuses, inOrder, monthAndDay } from './postText';
import type { PostTabProps } from './usePost';

const dollars = moneyFormat('USD');

/** Submissions, deadlines, fees and results, festival by festival and buyer by buyer. */
export function FestivalsTab({ post }: PostTabProps) {
  const records = useProductionStore();
  const { lists, actions, readOnly } = post;
  const entries = inOrder(lists.festivals, post.order('festivals'));
  const today = useMemo(() => localDate(), []);
  const summary = records.query('post.festivalSummary', { today });
  const next = lists.festivals.find((entry) => entry.id === summary.upcoming[0]);
  return (
    <div className="post__tab" data-testid="post-festivals">
      <header className="post__bar">
        <h2>Festivals and distribution</h2>
        <span className="post__count" data-testid="festival-count">
          {summary.waiting.length} waiting · {summary.accepted.length} in · {dollars(summary.fees)} in fees
        </span>
        <button type="button" onClick={() => actions.downloadText('report.festivals')}>
          CSV
        </button>
        {!readOnly && (
          <button type="button" onClick={() => actions.add('festivals', { festival: '', status: 'planned' })}>
            Add
          </button>
        )}
      </header>
      <p className="post__hint">Submissions, deadlines, fees and results, and what each festival or buyer wants if you're in.</p>
      {next?.deadline && (
        <p className="post__next" data-testid="next-deadline">
          Next deadline: {next.festival || 'Untitled'} on {monthAndDay(next.deadline)}
        </p>
      )}
      {entries.length === 0 ? (
        <p className="post__hint">Nothing yet.</p>
      ) : (
        <table className="post__table">
          <thead>
            <tr>
              <th>Festival or buyer</th>
              <th>Deadline</th>
              <th>Fee</th>
              <th>Via</th>
              <th>Status</th>
              <th>Hear by</th>
              <th>If accepted</th>
              {!readOnly && <th />}
            </tr>
          </thead>
          <tbody>
            {entries.map((entry) => {
              const change = (fields: Record<string, unknown>) => actions.change('festivals', entry.id, fields);
              return (
                <tr key={entry.id} data-festival={entry.id}>
                  <td>
                    <CommitField aria-label="Festival or buyer" placeholder="Name" maxLength={200} readOnly={readOnly} value={entry.festival} onCommit={(festival) => change({ festival })} />
                  </td>
                  <td>
                    <DateField aria-label="Deadline" readOnly={readOnly} value={entry.deadline} onCommit={(deadline) => change({ deadline })} />
                  </td>
                  <td>
                    {readOnly ? (
                      entry.fee !== undefined && dollars(entry.fee)
                    ) : (
                      <MoneyField
                        aria-label="Fee"
                        emptied
                        value={entry.fee}
                        format={dollars}
                        onCommit={(fee) => change({ fee: fee !== null && isAboveZero(fee) ? storedCents(fee) : null })}
                      />
                    )}
                  </td>
                  <td>
                    <CommitField aria-label="Via" placeholder="FilmFreeway" maxLength={200} readOnly={readOnly} value={entry.via ?? ''} onCommit={(via) => change({ via })} />
                  </td>
                  <td>
                    <ChoiceField aria-label="Status" disabled={readOnly} value={entry.status} choices={festivalStatuses} onChoose={(status) => change({ status })} />
                  </td>
                  <td>
                    <DateField aria-label="Hear by" readOnly={readOnly} value={entry.notifyBy} onCommit={(notifyBy) => change({ notifyBy })} />
                  </td>
                  <td>
                    <CommitField
                      aria-label="If accepted"
                      placeholder="DCP, poster, press kit"
                      maxLength={200}
                      readOnly={readOnly}
                      value={entry.deliverables ?? ''}
                      onCommit={(deliverables) => change({ deliverables })}
                    />
                  </td>
                  {!readOnly && (
                    <td>
                      <button type="button" onClick={() => actions.remove('festivals', entry.id)}>
                        Remove
                      </button>
                    </td>
                  )}
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
    </div>
  );
}
