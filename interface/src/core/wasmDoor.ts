import type { CoreModule } from './generated/quillane-core';

/** The raw door: JSON text in and out. `Core` gives it types. */
export interface Door {
  call(op: string, argsJson: string): string;
  callBytes(op: string, argsJson: string, bytes: Uint8Array): { json: string; bytes: Uint8Array };
}

/** The door of a core living in a WebAssembly module: strings cross as UTF-8 in the module's memory. */
export class WasmDoor implements Door {
  readonly #module: CoreModule;
  readonly #core: number;

  constructor(module: CoreModule) {
    this.#module = module;
    this.#core = module._quillane_core_new();
  }

  call(op: string, argsJson: string): string {
    return this.#withStrings([op, argsJson], ([opPointer, argsPointer]) =>
      this.#takeString(this.#module._quillane_core_call(this.#core, opPointer, argsPointer)),
    );
  }

  callBytes(op: string, argsJson: string, bytes: Uint8Array): { json: string; bytes: Uint8Array } {
    const m = this.#module;
    return this.#withStrings([op, argsJson], ([opPointer, argsPointer]) => {
      const input = m._malloc(Math.max(bytes.length, 1));
      const outSlots = m._malloc(8);
      try {
        m.HEAPU8.set(bytes, input);
        const json = this.#takeString(
          m._quillane_core_call_bytes(this.#core, opPointer, argsPointer, input, bytes.length, outSlots, outSlots + 4),
        );
        // Read the slots only now: the call may have grown memory and replaced the views.
        const outPointer = m.HEAPU32[outSlots >> 2];
        const outLength = m.HEAPU32[(outSlots + 4) >> 2];
        const out = m.HEAPU8.slice(outPointer, outPointer + outLength);
        m._free(outPointer);
        return { json, bytes: out };
      } finally {
        m._free(input);
        m._free(outSlots);
      }
    });
  }

  #withStrings<T>(texts: string[], use: (pointers: number[]) => T): T {
    const m = this.#module;
    const pointers = texts.map((text) => {
      const size = m.lengthBytesUTF8(text) + 1;
      const pointer = m._malloc(size);
      m.stringToUTF8(text, pointer, size);
      return pointer;
    });
    try {
      return use(pointers);
    } finally {
      pointers.forEach((pointer) => m._free(pointer));
    }
  }

  #takeString(pointer: number): string {
    const text = this.#module.UTF8ToString(pointer);
    this.#module._free(pointer);
    return text;
  }
}
