import type { Host } from '../../platform/host';
import { decodeBase64 } from './base64';
import { importFileKey } from './entryCipher';

/** The secret name of the file key, shared with the host's project store. */
export const fileKeyName = 'quillane.files';
const fileKeyBytes = 32;

export type FileKeyLoad = { key: CryptoKey } | { failed: string };

/**
 * The file key from the host's secret store. The host makes it when none is stored yet, so there is
 * one creator and never a second key; an answer of null, a locked keychain, or a value that isn't
 * Base64 of 32 bytes leaves the session without a key.
 */
export async function loadFileKey(host: Host): Promise<FileKeyLoad> {
  if (!host.inside) return { failed: 'no host' };
  let text: unknown;
  try {
    text = await host.invoke<unknown>('secret_get', { key: fileKeyName });
  } catch (reason) {
    return { failed: reason instanceof Error ? reason.message : String(reason) };
  }
  if (typeof text !== 'string') return { failed: 'no file key' };
  const bytes = decodeBase64(text);
  if (!bytes || bytes.length !== fileKeyBytes) return { failed: 'damaged file key' };
  try {
    return { key: await importFileKey(bytes) };
  } catch {
    return { failed: 'damaged file key' };
  }
}

/**
 * What the host's credential store can do when the file key can't be had: `locked` (locked, or no
 * keyring yet: the writer can fix either) or `absent` (no credential store on this desktop).
 */
export type KeychainState = 'open' | 'locked' | 'absent';

function asState(answer: unknown): KeychainState {
  return answer === 'open' || answer === 'absent' ? answer : 'locked';
}

/** Asks nothing of the writer. A host that can't tell counts as locked: sealed work is then left alone. */
export async function keychainState(host: Host): Promise<KeychainState> {
  try {
    return asState(await host.invoke<unknown>('keychain_status'));
  } catch {
    return 'locked';
  }
}

/** Asks the desktop to unlock the keyring (or make one) with its own prompt; the state once the writer answered. */
export async function unlockKeychain(host: Host): Promise<KeychainState> {
  try {
    return asState(await host.invoke<unknown>('keychain_unlock'));
  } catch {
    return 'locked';
  }
}
