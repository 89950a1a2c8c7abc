import { HostError, type Host } from './host';

type Handler = (args: Record<string, unknown>) => unknown;

/**
 * A stand-in for the desktop host in tests: answers the commands it is given handlers for, refuses
 * the rest, and records every call.
 */
export class FakeHost implements Host {
  readonly inside = true;
  readonly calls: Array<{ command: string; args: Record<string, unknown> }> = [];
  readonly #handlers: Record<string, Handler>;

  constructor(handlers: Record<string, Handler> = {}) {
    this.#handlers = handlers;
  }

  /** Answers `command` from now on with `handler`; a handler that throws a string refuses with it. */
  on(command: string, handler: Handler): this {
    this.#handlers[command] = handler;
    return this;
  }

  async invoke<T>(command: string, args: Record<string, unknown> = {}): Promise<T> {
    this.calls.push({ command, args });
    const handler = this.#handlers[command];
    if (!handler) throw new HostError(`No such command: ${command}`);
    try {
      return (await handler(args)) as T;
    } catch (reason) {
      throw new HostError(reason instanceof Error ? reason.message : String(reason));
    }
  }

  async listen(): Promise<() => Promise<void>> {
    return async () => {};
  }

  /** The calls of one command, in order. */
  callsOf(command: string): Array<Record<string, unknown>> {
    return this.calls.filter((call) => call.command === command).map((call) => call.args);
  }
}
