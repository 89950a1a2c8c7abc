/** Seconds as the AV editor shows them: whole seconds, minutes left out when 0 (":05", "1:30"). */
export function timeText(seconds: number): string {
  const whole = Math.round(seconds);
  const minutes = Math.floor(whole / 60);
  const rest = String(whole % 60).padStart(2, '0');
  return minutes === 0 ? `:${rest}` : `${minutes}:${rest}`;
}

/** "{time} over", "{time} to spare" when more than 5 seconds short, or "on time". */
export function runningVerdict(total: number, length: number): string {
  if (total > length) return `${timeText(total - length)} over`;
  if (length - total > 5) return `${timeText(length - total)} to spare`;
  return 'on time';
}

/** The seconds field's value as stored: blank for the estimate, else clamped to 0…3,600. */
export function secondsFromField(value: string): number | null {
  if (value.trim() === '') return null;
  const seconds = Number(value);
  if (!Number.isFinite(seconds)) return null;
  return Math.min(3600, Math.max(0, seconds));
}
