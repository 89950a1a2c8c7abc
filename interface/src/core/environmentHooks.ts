import { Inflate, deflateSync } from 'fflate';

/** What the core asks of the browser: random bytes and raw deflate. The clock it reads itself. */
export interface EnvironmentHooks {
  randomBytes(count: number): Uint8Array;
  deflateSync(data: Uint8Array): Uint8Array;
  /** Null when the data is damaged or would grow past `maxBytes`. */
  inflateSync(data: Uint8Array, maxBytes: number): Uint8Array | null;
}

function inflateBounded(data: Uint8Array, maxBytes: number): Uint8Array | null {
  const chunks: Uint8Array[] = [];
  let total = 0;
  let finished = false;
  const inflater = new Inflate((chunk, final) => {
    total += chunk.length;
    if (total > maxBytes) throw new RangeError('inflated data too large');
    chunks.push(chunk);
    if (final) finished = true;
  });
  try {
    inflater.push(data, true);
  } catch {
    return null;
  }
  if (!finished) return null;
  const out = new Uint8Array(total);
  let at = 0;
  for (const chunk of chunks) {
    out.set(chunk, at);
    at += chunk.length;
  }
  return out;
}

// The core asks for a few bytes per id, thousands of times when a script opens; one call to the
// browser's generator per id cost more than the rest of making it. Each pooled byte is handed out once.
const poolBytes = 4096;
let pool = new Uint8Array(0);
let poolUsed = 0;

function randomBytes(count: number): Uint8Array {
  if (count > poolBytes) return crypto.getRandomValues(new Uint8Array(count));
  if (poolUsed + count > pool.length) {
    pool = crypto.getRandomValues(new Uint8Array(poolBytes));
    poolUsed = 0;
  }
  poolUsed += count;
  return pool.slice(poolUsed - count, poolUsed);
}

export const browserEnvironment: EnvironmentHooks = {
  randomBytes,
  deflateSync: (data) => deflateSync(data, { level: 6 }),
  inflateSync: inflateBounded,
};
