import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type BrowserContext, type Page } from 'playwright-core';
import { preview, type PreviewServer } from 'vite';
import { builtWeatherOrigins } from '../../tools/weatherOrigins';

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

// The weather services the build was made with, as the host's policy lets the page reach them.
const weather = builtWeatherOrigins(join(import.meta.dirname, '..', '..', 'dist'));

// The desktop host's policy, in the parts that bind the page: code that needs eval, or reaches another
// origin, fails here as it would in the app.
function contentSecurityPolicy(connect: readonly string[]): string {
  return [
    "default-src 'self'",
    "script-src 'self' 'wasm-unsafe-eval'",
    "style-src 'self' 'unsafe-inline'",
    "font-src 'self'",
    "img-src 'self' blob: data:",
    "media-src 'self' blob:",
    "object-src 'self' blob:",
    "frame-src 'none'",
    ["connect-src 'self'", weather.forecast, weather.geocoding, ...connect].join(' '),
    "base-uri 'self'",
    "form-action 'none'",
  ].join('; ');
}

export interface RunningApp {
  url: string;
  context: BrowserContext;
  close(): Promise<void>;
}

/**
 * Serves the browser build (interface/dist) on 127.0.0.1 and opens a fresh Chromium profile on it.
 * `connect` names the other origins the page may reach, as the build's origin settings do in the app.
 */
export async function openApp(options: { connect?: readonly string[] } = {}): Promise<RunningApp> {
  const server: PreviewServer = await preview({
    root: join(import.meta.dirname, '..', '..'),
    logLevel: 'silent',
    preview: {
      host: '127.0.0.1',
      port: 0,
      strictPort: false,
      open: false,
      headers: { 'Content-Security-Policy': contentSecurityPolicy(options.connect ?? []) },
    },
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

/**
 * A new page on the app, not yet loaded, with the errors its scripts throw recorded. A `fresh` page
 * starts from empty storage as on a first run: pages of one browser share it, so the others close
 * first (saving as they close). `setup` runs in the page before the app does.
 */
export async function newPage(app: RunningApp, options: { fresh?: boolean; setup?: () => void } = {}): Promise<{ page: Page; errors: string[] }> {
  if (options.fresh) for (const open of app.context.pages()) await open.close();
  const page = await app.context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  if (options.fresh) await page.addInitScript(() => localStorage.clear());
  if (options.setup) await page.addInitScript(options.setup);
  return { page, errors };
}

/** `newPage`, loaded, with the shell drawn. */
export async function openWorkspace(app: RunningApp, options: { fresh?: boolean; setup?: () => void } = {}): Promise<{ page: Page; errors: string[] }> {
  const opened = await newPage(app, options);
  await opened.page.goto(app.url);
  await opened.page.getByTestId('sidebar').waitFor();
  return opened;
}
