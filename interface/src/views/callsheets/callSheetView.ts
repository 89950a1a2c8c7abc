import type { CallSheet, ProductionRecord, SceneEntry, ScheduledDay } from '../../core/productionTypes';
import { sceneNumbers } from '../stripboard/board';

/** What the call sheets view draws for one shoot day, names resolved; the lists are empty without a sheet. */
export interface CallSheetView {
  sheet: CallSheet | null;
  /** "{n} scenes, {pages} pages. A draft fills in…", offered while the day has no sheet. */
  draftText: string;
  locations: { id: string; name: string; chosen: boolean }[];
  scenes: { id: string; number: string; heading: string; pages: string; cast: string }[];
  /** The people called whose contact still exists. */
  people: { contactId: string; name: string; role: string; callTime: string; note: string }[];
  /** Contacts not yet called, as "{name} · {role}". */
  callable: { id: string; label: string }[];
  hasContacts: boolean;
}

type Fields = Record<string, unknown>;

function listOf(value: unknown): Fields[] {
  return Array.isArray(value) ? value.filter((item): item is Fields => typeof item === 'object' && item !== null) : [];
}

const textOf = (record: Fields, field: string) => (typeof record[field] === 'string' ? (record[field] as string) : '');

/** The contact's name trimmed; else "{character} (cast)"; else the role; else "Unnamed". */
export function personName(contact: Fields): string {
  const name = textOf(contact, 'name').trim();
  if (name) return name;
  const character = textOf(contact, 'character');
  if (character) return `${character} (cast)`;
  return textOf(contact, 'role') || 'Unnamed';
}

/** "{role} ({character})" for cast, else the role. */
export function personRole(contact: Fields): string {
  const character = textOf(contact, 'character');
  return character ? `${textOf(contact, 'role')} (${character})` : textOf(contact, 'role');
}

/** The location's name trimmed; else its script names joined with ", "; else "Unnamed place". */
export function placeName(location: Fields): string {
  const name = textOf(location, 'name').trim();
  if (name) return name;
  const scriptNames = Array.isArray(location.scriptNames) ? location.scriptNames.filter((one) => typeof one === 'string') : [];
  return scriptNames.join(', ') || 'Unnamed place';
}

export function callSheetOf(production: ProductionRecord, dayId: string): CallSheet | null {
  return (listOf(production.callSheets).find((sheet) => sheet.dayId === dayId) as CallSheet | undefined) ?? null;
}

/** The days that have a sheet. */
export function daysWithSheets(production: ProductionRecord): Set<string> {
  return new Set(listOf(production.callSheets).map((sheet) => String(sheet.dayId)));
}

/** The day's sheet and everything around it, in one walk of each list. */
export function callSheetView(production: ProductionRecord, scenes: readonly SceneEntry[], sceneEighths: ReadonlyMap<string, string>, day: ScheduledDay): CallSheetView {
  const sheet = callSheetOf(production, day.id);
  const count = day.sceneIds.length;
  const draftText = `${count} ${count === 1 ? 'scene' : 'scenes'}, ${day.pages} pages. A draft fills in the scenes, matching locations and the cast who speak that day.`;
  const view: CallSheetView = { sheet, draftText, locations: [], scenes: [], people: [], callable: [], hasContacts: false };
  if (!sheet) return view;

  const chosen = new Set(sheet.locationIds);
  view.locations = listOf(production.locations).map((location) => ({ id: String(location.id), name: placeName(location), chosen: chosen.has(String(location.id)) }));

  const byId = new Map(scenes.map((scene) => [scene.id, scene]));
  const numbers = sceneNumbers(scenes);
  for (const id of sheet.sceneIds) {
    const scene = byId.get(id);
    if (!scene) continue;
    view.scenes.push({ id, number: numbers.get(id) ?? '', heading: scene.heading, pages: sceneEighths.get(id) ?? '', cast: scene.speaking.join(', ') });
  }

  const contacts = listOf(production.contacts);
  const contactById = new Map(contacts.map((contact) => [String(contact.id), contact]));
  const called = new Set<string>();
  for (const person of sheet.people) {
    called.add(person.contactId);
    const contact = contactById.get(person.contactId);
    if (!contact) continue;
    view.people.push({ contactId: person.contactId, name: personName(contact), role: personRole(contact), callTime: person.callTime, note: person.note ?? '' });
  }
  view.callable = contacts
    .filter((contact) => !called.has(String(contact.id)))
    .map((contact) => ({ id: String(contact.id), label: `${personName(contact)} · ${personRole(contact)}` }));
  view.hasContacts = contacts.length > 0;
  return view;
}
