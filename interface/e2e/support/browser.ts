import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type BrowserContext } from 'playwright-core';
import { preview, type PreviewServer } from 'vite';

// Debian's Chromium; the flags keep it from reaching for the network this machine doesn't have.
const chromiumPath = process.env.QUILLANE_CHROMIUM ?? '/usr/bin/chromium';
const chromiumArgs = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export interface RunningApp {
  url: string;
  context: BrowserContext;
  close(): Promise<void>;
}

/** Serves the browser build (interface/dist) on 127.0.0.1 and opens a fresh Chromium profile on it. */
export async function openApp(): Promise<RunningApp> {
  const server: PreviewServer = await preview({
    root: join(import.meta.dirname, '..', '..'),
    logLevel: 'silent',
    preview: { host: '127.0.0.1', port: 0, strictPort: false, open: false },
  });
  const address = server.httpServer.address();
  if (!address || typeof address === 'string') throw new Error('the preview server has no port');
  const profile = mkdtempSync(join(tmpdir(), 'quillane-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    args: chromiumArgs,
    viewport: { width: 1280, height: 800 },
  });
  return {
    url: `http://127.0.0.1:${address.port}/`,
    context,
    async close() {
      await context.close();
      await server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
