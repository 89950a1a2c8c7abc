/**
 * The desktop host's commands and events. Inside the desktop app the host injects `__quillaneHost`;
 * in a plain browser there is no host, and the stand-in says so.
 */
export interface Host {
  readonly inside: boolean;
  /** Resolves with the command's answer or rejects with the host's sentence. */
  invoke<T>(command: string, args?: Record<string, unknown>): Promise<T>;
  /** Subscribes to a host event; the returned function unsubscribes. */
  listen<T>(event: string, handler: (payload: T) => void): Promise<() => Promise<void>>;
}

/** What the host's start-up script puts on the window. */
interface InjectedBridge {
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
  transformCallback(callback: (message: { event: string; id: number; payload: unknown }) => void): number;
}

declare global {
  interface Window {
    __quillaneHost?: InjectedBridge;
  }
}

export class HostError extends Error {
  override name = 'HostError';
}

// The host rejects with a plain sentence; WebKit may wrap it in an Error on the way.
function sentenceOf(reason: unknown): string {
  return reason instanceof Error ? reason.message : String(reason);
}

class DesktopHost implements Host {
  readonly inside = true;
  readonly #bridge: InjectedBridge;

  constructor(bridge: InjectedBridge) {
    this.#bridge = bridge;
  }

  async invoke<T>(command: string, args: Record<string, unknown> = {}): Promise<T> {
    try {
      return (await this.#bridge.invoke(command, args)) as T;
    } catch (reason) {
      throw new HostError(sentenceOf(reason));
    }
  }

  async listen<T>(event: string, handler: (payload: T) => void): Promise<() => Promise<void>> {
    const callback = this.#bridge.transformCallback((message) => handler(message.payload as T));
    const eventId = await this.invoke<number>('plugin:event|listen', { event, handler: callback });
    return () => this.invoke<null>('plugin:event|unlisten', { event, eventId }).then(() => undefined);
  }
}

/** Outside the desktop app: every command is refused with one sentence, and no event ever comes. */
export class NoHost implements Host {
  readonly inside = false;

  async invoke<T>(command: string): Promise<T> {
    throw new HostError(`${command} needs the Quillane desktop app.`);
  }

  async listen(): Promise<() => Promise<void>> {
    return async () => {};
  }
}

export function connectHost(): Host {
  const bridge = typeof window === 'undefined' ? undefined : window.__quillaneHost;
  return bridge ? new DesktopHost(bridge) : new NoHost();
}
