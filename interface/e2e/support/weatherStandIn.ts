import { spawn, type ChildProcess } from 'node:child_process';
import { createInterface } from 'node:readline';
import { join } from 'node:path';
import type { BrowserContext, Request } from 'playwright-core';

export interface WeatherStandIn {
  origin: string;
  /** The requests the page sent to the weather services, as the browser sent them. */
  requests: Request[];
  /** Faults to ask of the stand-in for the next forecasts (its `standin_fault` switch); empty for none. */
  fault: string;
  stop(): Promise<void>;
}

const isWeatherPath = (url: URL) => url.pathname === '/v1/forecast' || url.pathname === '/v1/search';

/**
 * Starts standins/weather/server.mjs and answers the page's requests to the weather services (at
 * whatever origin the build set) from it, so the built app is tried as it is, against the stand-in.
 */
export async function startWeatherStandIn(context: BrowserContext, appUrl: string): Promise<WeatherStandIn> {
  const script = join(import.meta.dirname, '..', '..', '..', 'standins', 'weather', 'server.mjs');
  const child: ChildProcess = spawn(process.execPath, [script, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const origin = await new Promise<string>((resolve, reject) => {
    const lines = createInterface({ input: child.stdout! });
    lines.once('line', (line) => resolve(line.trim()));
    child.once('exit', (code) => reject(new Error(`the weather stand-in stopped (${code})`)));
  });
  const appOrigin = new URL(appUrl).origin;
  const standIn: WeatherStandIn = {
    origin,
    requests: [],
    fault: '',
    async stop() {
      await context.unroute(matches);
      if (child.exitCode === null) {
        const exited = new Promise((resolve) => child.once('exit', resolve));
        child.kill('SIGTERM');
        await exited;
      }
    },
  };
  const matches = (url: URL) => url.origin !== appOrigin && isWeatherPath(url);
  await context.route(matches, async (route) => {
    const asked = new URL(route.request().url());
    standIn.requests.push(route.request());
    if (standIn.fault && asked.pathname === '/v1/forecast') asked.searchParams.set('standin_fault', standIn.fault);
    const answer = await fetch(`${origin}${asked.pathname}${asked.search}`);
    await route.fulfill({ status: answer.status, headers: Object.fromEntries(answer.headers), body: Buffer.from(await answer.arrayBuffer()) });
  });
  return standIn;
}
