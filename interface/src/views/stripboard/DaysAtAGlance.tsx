import type { DragEvent } from 'react';
import type { ScheduledDay } from '../../core/productionTypes';
import { dayBarHeight, dayTileTitle, longDayEighths } from './board';
import { stripDragType } from './StripList';

export interface DaysAtAGlanceProps {
  days: ScheduledDay[];
  onChoose(day: ScheduledDay): void;
  /** A strip dropped on a day's tile: it goes last in that day. */
  onDropStrip(event: DragEvent, day: ScheduledDay): void;
}

/** One tile a shoot day: its label, a bar as tall as its pages against the longest day, its pages. */
export function DaysAtAGlance({ days, onChoose, onDropStrip }: DaysAtAGlanceProps) {
  if (days.length === 0) return null;
  const longest = days.reduce((most, day) => Math.max(most, day.eighths), 0);
  return (
    <ol className="day-tiles" aria-label="Days at a glance" data-testid="day-tiles">
      {days.map((day) => (
        <li key={day.id}>
          <button
            type="button"
            className={day.eighths > longDayEighths ? 'day-tile day-tile--long' : 'day-tile'}
            title={dayTileTitle(day)}
            data-day={day.id}
            onClick={() => onChoose(day)}
            onDragOver={(event) => {
              if (!event.dataTransfer.types.includes(stripDragType)) return;
              event.preventDefault();
              event.dataTransfer.dropEffect = 'move';
            }}
            onDrop={(event) => onDropStrip(event, day)}
          >
            <span className="day-tile__label">{day.label}</span>
            <span className="day-tile__track">
              <span className="day-tile__bar" style={{ height: `${dayBarHeight(day.eighths, longest)}%` }} />
            </span>
            <span className="day-tile__pages">{day.pages}</span>
          </button>
        </li>
      ))}
    </ol>
  );
}
