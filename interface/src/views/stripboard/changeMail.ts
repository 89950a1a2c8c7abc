import type { Alert } from '../../core/productionTypes';

/** The parts of a contact the change panel reads. */
export interface ContactLike {
  id: string;
  name?: string;
  email?: string;
}

/** An address a mail program takes as one recipient: one at sign, no blanks, commas or semicolons. */
export function mailable(address: string | undefined): address is string {
  return typeof address === 'string' && address.split('@').length === 2 && !/[\s,;]/.test(address);
}

/** The distinct contacts the alerts are addressed to, in the order they first appear. */
export function alertContacts<C extends ContactLike>(alerts: readonly Alert[], contacts: readonly C[]): C[] {
  const byId = new Map(contacts.map((contact) => [contact.id, contact]));
  const seen = new Set<string>();
  const found: C[] = [];
  for (const alert of alerts) {
    for (const id of alert.contactIds) {
      const contact = byId.get(id);
      if (!contact || seen.has(id)) continue;
      seen.add(id);
      found.push(contact);
    }
  }
  return found;
}

/** The e-mail addresses of those contacts that have a usable one, each once. */
export function mailAddresses(contacts: readonly ContactLike[]): string[] {
  return [...new Set(contacts.map((contact) => contact.email?.trim()).filter(mailable))];
}

// An address may still hold "?", "&" or "%": encoded, it can never start another header.
function encoded(text: string): string {
  return encodeURIComponent(text).replace(/%40/g, '@');
}

/** A mail link with the addresses in blind copy, and the subject and the message; every part encoded. */
export function mailLink(addresses: readonly string[], subject: string, body: string): string {
  const headers = [`bcc=${addresses.map(encoded).join(',')}`, `subject=${encoded(subject)}`, `body=${encoded(body.replace(/\r?\n/g, '\r\n'))}`];
  return `mailto:?${headers.join('&')}`;
}
