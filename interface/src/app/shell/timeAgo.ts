const minute = 60_000;
const hour = 60 * minute;
const day = 24 * hour;

/** "just now", "5 minutes ago", "an hour ago", "yesterday", "3 days ago": how long ago `at` was. */
export function timeAgo(at: number, now: number): string {
  const elapsed = Math.max(0, now - at);
  if (elapsed < 2 * minute) return 'just now';
  if (elapsed < hour) return `${Math.round(elapsed / minute)} minutes ago`;
  if (elapsed < day) {
    const hours = Math.round(elapsed / hour);
    return hours === 1 ? 'an hour ago' : `${hours} hours ago`;
  }
  const days = Math.round(elapsed / day);
  return days === 1 ? 'yesterday' : `${days} days ago`;
}
