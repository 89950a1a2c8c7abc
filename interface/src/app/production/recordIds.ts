/**
 * Ids for records the interface adds by hand: a prefix, an underscore and a unique tail, in the two
 * shapes the core's own records use. The core checks only that an id is a record id.
 */

let counter = 0;

/** "{prefix}_" and the first 16 hexadecimal digits of a random UUID ("en_3f2a9c…"). */
export function uuidId(prefix: string, uuid: () => string = () => crypto.randomUUID()): string {
  return `${prefix}_${uuid().replace(/-/g, '').slice(0, 16)}`;
}

/** "{prefix}_" and base-36 milliseconds, a base-36 counter and a random base-36 number ("fs_mjx1a2b…"). */
export function countedId(prefix: string, now: number = Date.now(), random: () => number = Math.random): string {
  counter = counter >= 2_147_483_647 ? 1 : counter + 1;
  return `${prefix}_${now.toString(36)}${counter.toString(36)}${Math.floor(random() * 4_294_967_295).toString(36)}`;
}
