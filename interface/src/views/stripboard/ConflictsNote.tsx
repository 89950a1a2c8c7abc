import type { Conflict } from '../../core/productionTypes';
import { plural } from './board';

/** What to check in the schedule (double bookings, unavailable people, minors' hours), folded away. */
export function ConflictsNote({ conflicts }: { conflicts: Conflict[] }) {
  if (conflicts.length === 0) return null;
  return (
    <details className="stripboard__conflicts" data-testid="conflicts">
      <summary>{plural(conflicts.length, 'thing', 'things')} to check in the schedule</summary>
      <ul>
        {conflicts.map((conflict, index) => (
          <li key={index} data-kind={conflict.kind}>
            {conflict.text}
          </li>
        ))}
      </ul>
    </details>
  );
}
