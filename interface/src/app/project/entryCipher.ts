import { decodeBase64, encodeBase64 } from './base64';

/** The mark of a local entry encrypted with the file key. */
export const encryptedPrefix = 'qlx1:';

const ivBytes = 12;
const tagBytes = 16;

export function isEncryptedValue(value: string): boolean {
  return value.startsWith(encryptedPrefix);
}

/** Imports the file key (32 bytes) for AES-256-GCM; it can't be read back out of the page. */
export function importFileKey(bytes: Uint8Array): Promise<CryptoKey> {
  return crypto.subtle.importKey('raw', bytes as BufferSource, 'AES-GCM', false, ['encrypt', 'decrypt']);
}

/**
 * "qlx1:" and the Base64 of IV ‖ ciphertext ‖ tag of the UTF-8 text, no additional data: the
 * layout the host's project files use after their magic, so either side reads the other's.
 */
export async function encryptEntry(key: CryptoKey, text: string): Promise<string> {
  const iv = crypto.getRandomValues(new Uint8Array(ivBytes));
  const sealed = new Uint8Array(
    await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, new TextEncoder().encode(text)),
  );
  const out = new Uint8Array(ivBytes + sealed.length);
  out.set(iv);
  out.set(sealed, ivBytes);
  return encryptedPrefix + encodeBase64(out);
}

/** The text of an encrypted entry, or null when it isn't one, is damaged or was sealed with another key. */
export async function decryptEntry(key: CryptoKey, value: string): Promise<string | null> {
  if (!isEncryptedValue(value)) return null;
  const bytes = decodeBase64(value.slice(encryptedPrefix.length));
  if (!bytes || bytes.length < ivBytes + tagBytes) return null;
  try {
    const plain = await crypto.subtle.decrypt(
      { name: 'AES-GCM', iv: bytes.slice(0, ivBytes) },
      key,
      bytes.slice(ivBytes),
    );
    return new TextDecoder('utf-8', { fatal: true }).decode(plain);
  } catch {
    return null;
  }
}
