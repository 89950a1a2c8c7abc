import type { Host } from '../../platform/host';
import { nativeMenuItems, type Menu } from './menuModel';

/**
 * Keeps the host's native menu bar in step with the model: a new bar only when the model's text
 * changes (its actions don't count), one rebuild after another.
 */
export class NativeMenu {
  readonly #host: Host;
  readonly #mac: boolean;
  #sent = '';
  #queue: Promise<void> = Promise.resolve();

  constructor(host: Host, mac: boolean) {
    this.#host = host;
    this.#mac = mac;
  }

  update(menus: Menu[]): void {
    const items = nativeMenuItems(menus, this.#mac);
    const text = JSON.stringify(items);
    if (text === this.#sent) return;
    this.#sent = text;
    this.#queue = this.#queue
      .then(() => this.#host.invoke<null>('plugin:menu|set', { items }))
      .then(
        () => undefined,
        (reason: unknown) => {
          // Let the next change try again rather than keep a bar that never came.
          if (this.#sent === text) this.#sent = '';
          console.error('The native menu could not be built:', reason);
        },
      );
  }

  /** Resolves once every rebuild asked for so far is done. */
  settled(): Promise<void> {
    return this.#queue;
  }
}
