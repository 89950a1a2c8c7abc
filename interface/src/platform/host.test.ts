import { afterEach, describe, expect, test } from 'vitest';
import { HostError, NoHost, connectHost } from './host';

type Listener = (message: { event: string; id: number; payload: unknown }) => void;

// A stand-in for the script the desktop host injects, recording what the page asks of it.
function installBridge(answer: (command: string, args: Record<string, unknown>) => Promise<unknown>) {
  const callbacks = new Map<number, Listener>();
  const calls: Array<[string, Record<string, unknown>]> = [];
  (globalThis as { window?: unknown }).window = {
    __quillaneHost: {
      invoke(command: string, args: Record<string, unknown>) {
        calls.push([command, args]);
        return answer(command, args);
      },
      transformCallback(callback: Listener) {
        const id = callbacks.size + 1;
        callbacks.set(id, callback);
        return id;
      },
    },
  };
  return { callbacks, calls };
}

afterEach(() => {
  delete (globalThis as { window?: unknown }).window;
});

describe('the host adapter', () => {
  test('outside the desktop app every command is refused with one sentence', async () => {
    const host = connectHost();
    expect(host).toBeInstanceOf(NoHost);
    await expect(host.invoke('save_project', { name: 'x' })).rejects.toThrow(
      new HostError('save_project needs the Quillane desktop app.'),
    );
  });

  test("inside, a rejection arrives as the host's sentence whether WebKit wraps it or not", async () => {
    installBridge(async (command) => {
      if (command === 'a') throw 'Project not found';
      throw new Error('Keychain unavailable');
    });
    const host = connectHost();
    await expect(host.invoke('a')).rejects.toThrow(new HostError('Project not found'));
    await expect(host.invoke('b')).rejects.toThrow(new HostError('Keychain unavailable'));
  });

  test('listening registers a callback, delivers payloads, and unlistens by event id', async () => {
    const { callbacks, calls } = installBridge(async (command) => (command === 'plugin:event|listen' ? 7 : null));
    const host = connectHost();
    const seen: unknown[] = [];
    const stop = await host.listen('lan-frame', (payload) => seen.push(payload));
    expect(calls[0]).toEqual(['plugin:event|listen', { event: 'lan-frame', handler: 1 }]);
    callbacks.get(1)!({ event: 'lan-frame', id: 7, payload: { conn: 3, data: 'AA==' } });
    expect(seen).toEqual([{ conn: 3, data: 'AA==' }]);
    await stop();
    expect(calls[1]).toEqual(['plugin:event|unlisten', { event: 'lan-frame', eventId: 7 }]);
  });
});
