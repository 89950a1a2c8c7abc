import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import { openApp, type RunningApp } from './support/browser';

// A stand-in for the desktop host's bridge: it answers the version, keeps the menus it is sent, and lets
// the test raise host events as the native menu would.
function standInHost() {
  type Message = { event: string; id: number; payload: unknown };
  const callbacks = new Map<number, (message: Message) => void>();
  const listeners = new Map<string, number[]>();
  let next = 1;
  const record = window as unknown as { menus: unknown[]; emit(event: string, payload: unknown): void };
  record.menus = [];
  record.emit = (event, payload) => {
    for (const id of listeners.get(event) ?? []) callbacks.get(id)?.({ event, id, payload });
  };
  window.__quillaneHost = {
    async invoke(command: string, args: Record<string, unknown>) {
      if (command === 'app_version') return '0.2.0';
      if (command === 'plugin:menu|set') {
        record.menus.push(args.items);
        return null;
      }
      if (command === 'plugin:event|listen') {
        const list = listeners.get(args.event as string) ?? [];
        list.push(args.handler as number);
        listeners.set(args.event as string, list);
        return next++;
      }
      throw new Error(`${command} is not in this stand-in`);
    },
    transformCallback(callback: (message: Message) => void) {
      const id = next++;
      callbacks.set(id, callback);
      return id;
    },
  };
}

async function editorCommands(page: Page): Promise<unknown[]> {
  return page.evaluate(() => (window as unknown as { heard: unknown[] }).heard);
}

describe('the shell inside the host', () => {
  let app: RunningApp;

  beforeAll(async () => {
    app = await openApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  async function open(): Promise<Page> {
    const page = await app.context.newPage();
    await page.addInitScript(standInHost);
    await page.addInitScript(() => {
      const heard: unknown[] = [];
      (window as unknown as { heard: unknown[] }).heard = heard;
      window.addEventListener('quillane:editor', (event) => heard.push((event as CustomEvent).detail));
    });
    await page.goto(app.url);
    await page.getByTestId('sidebar').waitFor();
    await expect.poll(() => page.evaluate(() => (window as unknown as { menus: unknown[] }).menus.length)).toBeGreaterThan(0);
    return page;
  }

  test('sends the File to Help menus to the native bar and draws none itself', async () => {
    const page = await open();
    const menus = await page.evaluate(() => (window as unknown as { menus: { text: string }[][] }).menus);
    expect(menus[menus.length - 1].map((menu) => menu.text)).toEqual(['File', 'Edit', 'Format', 'View', 'Script', 'Revisions', 'Production', 'Help']);
    expect(await page.getByTestId('menu-bar').count()).toBe(0);
    expect(await page.getByTestId('host-version').textContent()).toBe('Desktop 0.2.0');
  });

  test('a native action runs once: dropped when it echoes a key press the page already handled', async () => {
    const page = await open();
    const emitFindNext = () =>
      page.evaluate(() => (window as unknown as { emit(event: string, payload: unknown): void }).emit('quillane:menu', { path: 'Edit/Find/Find Next', accelerator: 'CmdOrCtrl+G' }));

    // The editor's own key handler, standing in: it consumes Ctrl+G and runs Find Next itself.
    await page.evaluate(() => {
      document.addEventListener('keydown', (event) => {
        if (event.ctrlKey && event.code === 'KeyG') {
          event.preventDefault();
          (window as unknown as { heard: unknown[] }).heard.push({ cmd: 'find-next', by: 'editor' });
        }
      });
    });
    await page.keyboard.press('Control+g');
    await emitFindNext();
    expect(await editorCommands(page)).toEqual([{ cmd: 'find-next', by: 'editor' }]);

    // Chosen with the mouse, long after any key press, the same item runs.
    await page.waitForTimeout(600);
    await emitFindNext();
    await expect.poll(() => editorCommands(page)).toEqual([{ cmd: 'find-next', by: 'editor' }, { cmd: 'find-next', back: false }]);
  });

  test('a press nobody handled does not hold back the menu', async () => {
    const page = await open();
    await page.keyboard.press('Control+Shift+g');
    await page.evaluate(() => (window as unknown as { emit(event: string, payload: unknown): void }).emit('quillane:menu', { path: 'Edit/Find/Find Previous', accelerator: 'CmdOrCtrl+Shift+G' }));
    await expect.poll(() => editorCommands(page)).toEqual([{ cmd: 'find-next', back: true }]);
  });
});
