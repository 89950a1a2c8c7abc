// Types of the emscripten module the core build writes beside this file.
import type { EnvironmentHooks } from '../environmentHooks';

export interface CoreHandle {
  call(op: string, argsJson: string): string;
  callBytes(op: string, argsJson: string, bytes: Uint8Array): { json: string; bytes: Uint8Array };
  delete(): void;
}

export interface CoreModule {
  CoreHandle: new (hooks: EnvironmentHooks) => CoreHandle;
}

export interface CoreModuleOptions {
  wasmBinary?: ArrayBuffer | Uint8Array;
  locateFile?: (path: string, scriptDirectory: string) => string;
}

export default function createCore(options?: CoreModuleOptions): Promise<CoreModule>;
