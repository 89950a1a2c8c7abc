import type { Host } from './host';

/** The secret store: the host's credential store inside the desktop app, memory for the page's life elsewhere. */
export interface Secrets {
  /** The stored text, or null when nothing is stored; rejects with the host's sentence. */
  get(name: string): Promise<string | null>;
  set(name: string, value: string): Promise<void>;
  delete(name: string): Promise<void>;
}

export function connectSecrets(host: Host): Secrets {
  if (!host.inside) return new MemorySecrets();
  return {
    get: async (name) => (await host.invoke<string | null>('secret_get', { key: name })) ?? null,
    set: async (name, value) => {
      await host.invoke<null>('secret_set', { key: name, value });
    },
    delete: async (name) => {
      await host.invoke<null>('secret_delete', { key: name });
    },
  };
}

/** Secrets kept in memory, so code that needs them runs unchanged in a browser and in tests. */
export class MemorySecrets implements Secrets {
  readonly #values = new Map<string, string>();

  async get(name: string): Promise<string | null> {
    return this.#values.get(name) ?? null;
  }

  async set(name: string, value: string): Promise<void> {
    this.#values.set(name, value);
  }

  async delete(name: string): Promise<void> {
    this.#values.delete(name);
  }
}
