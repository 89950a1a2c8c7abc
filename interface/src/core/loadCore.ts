import createCore from './generated/quillane-core.js';
import wasmUrl from './generated/quillane-core.wasm?url';
import { Core } from './core';
import { WasmDoor } from './wasmDoor';
import { browserEnvironment, type EnvironmentHooks } from './environmentHooks';

export interface LoadOptions {
  /** The module's bytes, where it can't be fetched (tests under Node). */
  wasmBinary?: Uint8Array;
  environment?: EnvironmentHooks;
}

/** Instantiates the core's WebAssembly module (about 30 ms) and opens a door to a fresh workspace. */
export async function loadCore(options: LoadOptions = {}): Promise<Core> {
  const module = await createCore({
    hooks: options.environment ?? browserEnvironment,
    wasmBinary: options.wasmBinary,
    locateFile: () => wasmUrl,
  });
  return new Core(new WasmDoor(module));
}
