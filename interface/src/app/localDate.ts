/** The local calendar date of a moment, "2026-03-02": the date on the writer's wall, not in UTC. */
export function localDate(at: number | Date = Date.now()): string {
  const date = new Date(at);
  const pad = (value: number) => String(value).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}
