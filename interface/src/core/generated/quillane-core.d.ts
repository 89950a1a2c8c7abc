// Types of the emscripten module the core build writes beside this file (core/wasm/door_exports.cpp).
import type { EnvironmentHooks } from '../environmentHooks';

type Pointer = number;

export interface CoreModule {
  HEAPU8: Uint8Array;
  HEAPU32: Uint32Array;
  _malloc(size: number): Pointer;
  _free(pointer: Pointer): void;
  _quillane_core_new(): Pointer;
  _quillane_core_delete(core: Pointer): void;
  _quillane_core_call(core: Pointer, op: Pointer, argsJson: Pointer): Pointer;
  _quillane_core_call_bytes(
    core: Pointer,
    op: Pointer,
    argsJson: Pointer,
    bytes: Pointer,
    length: number,
    outBytes: Pointer,
    outLength: Pointer,
  ): Pointer;
  UTF8ToString(pointer: Pointer): string;
  stringToUTF8(text: string, pointer: Pointer, maxBytes: number): void;
  lengthBytesUTF8(text: string): number;
}

export interface CoreModuleOptions {
  hooks: EnvironmentHooks;
  wasmBinary?: ArrayBuffer | Uint8Array;
  locateFile?: (path: string, scriptDirectory: string) => string;
}

export default function createCore(options: CoreModuleOptions): Promise<CoreModule>;
