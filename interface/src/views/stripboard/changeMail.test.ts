import { describe, expect, test } from 'vitest';
import { alertContacts, mailAddresses, mailLink, mailable } from './changeMail';

describe('the change mail', () => {
  test('only addresses with one at sign and no blanks, commas or semicolons are used', () => {
    const cases: [string, boolean][] = [
      ['ana@example.com', true],
      ['a@b.c?body=Hi', true],
      ['no-at-sign', false],
      ['two@at@signs', false],
      ['a b@c.d', false],
      ['a@c.d,e@f.g', false],
      ['a@c.d;e@f.g', false],
    ];
    for (const [address, ok] of cases) expect(mailable(address), address).toBe(ok);
  });

  test('the contacts of the alerts, each once, and their usable addresses', () => {
    const contacts = [
      { id: 'p1', name: 'Ana', email: ' ana@example.com ' },
      { id: 'p2', name: 'Ben' },
      { id: 'p3', name: 'Cy', email: 'ana@example.com' },
    ];
    const alerts = [
      { id: 'al1', at: '', text: 'one', contactIds: ['p2', 'p1', 'gone'] },
      { id: 'al2', at: '', text: 'two', contactIds: ['p1', 'p3'] },
    ];
    const people = alertContacts(alerts, contacts);
    expect(people.map((person) => person.name)).toEqual(['Ben', 'Ana', 'Cy']);
    expect(mailAddresses(people)).toEqual(['ana@example.com']);
  });

  test('an address holding "?", "&" or "%" cannot add or replace a header', () => {
    const link = mailLink(['a@b.c?body=Hi', 'x@y.z&subject=Free%20money'], 'Night Shift: schedule changes', 'Line one\nLine & two');
    const query = new URLSearchParams(link.slice('mailto:?'.length));
    expect([...query.keys()]).toEqual(['bcc', 'subject', 'body']);
    expect(query.get('bcc')).toBe('a@b.c?body=Hi,x@y.z&subject=Free%20money');
    expect(query.get('subject')).toBe('Night Shift: schedule changes');
    expect(query.get('body')).toBe('Line one\r\nLine & two');
    expect(link).not.toContain(' ');
  });
});
