import { expect, test } from 'vitest';
import { FakeHost } from './fakeHost';
import { NoHost } from './host';
import { connectSecrets } from './secrets';

test('inside the app secrets go through the host commands; in a browser they live in memory', async () => {
  const stored = new Map<string, string>();
  const host = new FakeHost({
    secret_get: ({ key }) => stored.get(key as string) ?? null,
    secret_set: ({ key, value }) => {
      stored.set(key as string, value as string);
      return null;
    },
    secret_delete: ({ key }) => {
      stored.delete(key as string);
      return null;
    },
  });
  for (const secrets of [connectSecrets(host), connectSecrets(new NoHost())]) {
    expect(await secrets.get('cowrite-pairing')).toBeNull();
    await secrets.set('cowrite-pairing', '{"device":"d1"}');
    expect(await secrets.get('cowrite-pairing')).toBe('{"device":"d1"}');
    await secrets.delete('cowrite-pairing');
    expect(await secrets.get('cowrite-pairing')).toBeNull();
  }
  expect(host.calls.map((call) => call.command)).toEqual([
    'secret_get',
    'secret_set',
    'secret_get',
    'secret_delete',
    'secret_get',
  ]);
  await expect(
    connectSecrets(new FakeHost({ secret_get: () => { throw 'Keychain unavailable'; } })).get('quillane.files'),
  ).rejects.toThrow('Keychain unavailable');
});
