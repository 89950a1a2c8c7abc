import { CommitField } from '../breakdown/CommitField';
import { ChoiceField, DateField } from './PostFields';
import { deliverableStatuses } from './postText';
import type { PostTabProps } from './usePost';

/** What the distributor or sales agent needs, with the standard list to start from. */
export function DeliverablesTab({ post }: PostTabProps) {
  const { lists, actions, readOnly } = post;
  const items = lists.deliverables;
  const delivered = items.filter((item) => item.status === 'delivered' || item.status === 'accepted').length;
  return (
    <div className="post__tab" data-testid="post-deliverables">
      <header className="post__bar">
        <h2>Deliverables</h2>
        <span className="post__count">
          {delivered} of {items.length} delivered
        </span>
        {!readOnly && (
          <>
            <button type="button" title="Picture master, DCP, mixes, M&E, captions, cue sheet, chain of title…" onClick={actions.addUsualDeliverables}>
              Add the usual list
            </button>
            <button type="button" onClick={() => actions.add('deliverables', { name: '', status: 'to_do' })}>
              Add item
            </button>
          </>
        )}
      </header>
      <p className="post__hint">What the distributor or sales agent needs, with the spec and when it's due.</p>
      {items.length === 0 ? (
        <p className="post__hint">No deliverables yet. "Add the usual list" starts you with what most distributors ask for.</p>
      ) : (
        <table className="post__table">
          <thead>
            <tr>
              <th>Item</th>
              <th>Spec</th>
              <th>Due</th>
              <th>Status</th>
              {!readOnly && <th />}
            </tr>
          </thead>
          <tbody>
            {items.map((item) => {
              const change = (fields: Record<string, unknown>) => actions.change('deliverables', item.id, fields);
              return (
                <tr key={item.id} data-deliverable={item.id} className={item.status === 'accepted' ? 'post__done' : undefined}>
                  <td>
                    <CommitField aria-label="Item" maxLength={200} readOnly={readOnly} value={item.name} onCommit={(name) => change({ name })} />
                  </td>
                  <td>
                    <CommitField aria-label="Spec" className="post__wide" maxLength={2000} readOnly={readOnly} value={item.spec ?? ''} onCommit={(spec) => change({ spec })} />
                  </td>
                  <td>
                    <DateField aria-label="Due" readOnly={readOnly} value={item.due} onCommit={(due) => change({ due })} />
                  </td>
                  <td>
                    <ChoiceField aria-label="Status" disabled={readOnly} value={item.status} choices={deliverableStatuses} onChoose={(status) => change({ status })} />
                  </td>
                  {!readOnly && (
                    <td>
                      <button type="button" className="post__remove" aria-label="Remove" title="Remove" onClick={() => actions.remove('deliverables', item.id)}>
                        ×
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
