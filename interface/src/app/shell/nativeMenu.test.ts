import { describe, expect, test } from 'vitest';
import type { Host } from '../../platform/host';
import type { Menu } from './menuModel';
import { NativeMenu } from './nativeMenu';

function recordingHost(answer: (items: unknown) => Promise<null>) {
  const sent: string[] = [];
  let running = 0;
  let overlapped = false;
  const host: Host = {
    inside: true,
    async invoke<T>(command: string, args?: Record<string, unknown>): Promise<T> {
      expect(command).toBe('plugin:menu|set');
      if (running > 0) overlapped = true;
      running++;
      try {
        sent.push(JSON.stringify(args!.items));
        return (await answer(args!.items)) as T;
      } finally {
        running--;
      }
    },
    listen: async () => async () => {},
  };
  return { host, sent, overlapped: () => overlapped };
}

const menu = (label: string, run: () => void): Menu[] => [
  { label: 'File', items: [{ kind: 'command', label, keys: 'CmdOrCtrl+S', enabled: true, run }] },
];

describe('the native menu bar', () => {
  test('is built again only when the text changes, one build after another', async () => {
    const recording = recordingHost(() => new Promise((resolve) => setTimeout(() => resolve(null), 5)));
    const native = new NativeMenu(recording.host, false);
    native.update(menu('Save', () => {}));
    native.update(menu('Save', () => {}));
    native.update(menu('Save Now', () => {}));
    await native.settled();
    expect(recording.sent.map((text) => JSON.parse(text)[0].items[0].text)).toEqual(['Save', 'Save Now']);
    expect(recording.overlapped()).toBe(false);
  });

  test('a refused build is tried again with the next change', async () => {
    let refuse = true;
    const recording = recordingHost(async () => {
      if (refuse) throw new Error('The menu could not be built: its description is malformed.');
      return null;
    });
    const native = new NativeMenu(recording.host, false);
    const errors = console.error;
    console.error = () => {};
    try {
      native.update(menu('Save', () => {}));
      await native.settled();
      refuse = false;
      native.update(menu('Save', () => {}));
      await native.settled();
    } finally {
      console.error = errors;
    }
    expect(recording.sent).toHaveLength(2);
  });
});
