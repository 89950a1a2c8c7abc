import type { DayOutOfDays } from './useStripboard';

/** The cast against the shoot days, one code a cell, with the legend below. */
export function DayOutOfDaysTable({ chart }: { chart: DayOutOfDays }) {
  return (
    <section className="dood" aria-labelledby="dood-heading" data-testid="day-out-of-days">
      <h3 id="dood-heading">Day out of days</h3>
      {chart.rows.length > 0 && chart.days.length > 0 ? (
        <div className="dood__scroll">
          <table>
            <thead>
              <tr>
                <th scope="col">Cast</th>
                {chart.days.map((label, position) => (
                  <th scope="col" key={position}>{label}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              {chart.rows.map((row) => (
                <tr key={row.name}>
                  <th scope="row">{row.name}</th>
                  {row.codes.map((code, position) => (
                    <td key={position} className={code ? `dood__code dood__code--${code.toLowerCase()}` : 'dood__code'}>{code}</td>
                  ))}
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      ) : (
        <p className="stripboard__quiet">No cast on a shoot day yet.</p>
      )}
      <p className="dood__legend">{chart.legend}</p>
    </section>
  );
}
