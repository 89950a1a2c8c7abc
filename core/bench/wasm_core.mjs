// The WebAssembly core loaded in Node for the benchmarks, called through the same C functions as the
// interface's door: strings cross as UTF-8 in the module's memory.
import { readFileSync } from 'node:fs';
import { randomBytes } from 'node:crypto';
import { deflateRawSync, inflateRawSync } from 'node:zlib';
import { pathToFileURL } from 'node:url';

/** Loads build/wasm/quillane-core.js (and its .wasm beside it); answers `call` and `callBytes`. */
export async function loadWasmCore(modulePath) {
  const createCore = (await import(pathToFileURL(modulePath).href)).default;
  const module = await createCore({
    wasmBinary: readFileSync(modulePath.replace(/\.js$/, '.wasm')),
    hooks: {
      randomBytes: (count) => new Uint8Array(randomBytes(count)),
      deflateSync: (data) => new Uint8Array(deflateRawSync(data)),
      inflateSync: (data, maxBytes) => {
        try {
          return new Uint8Array(inflateRawSync(data, { maxOutputLength: maxBytes }));
        } catch {
          return null;
        }
      },
    },
  });
  const core = module._quillane_core_new();
  const withString = (text) => {
    const size = module.lengthBytesUTF8(text) + 1;
    const pointer = module._malloc(size);
    module.stringToUTF8(text, pointer, size);
    return pointer;
  };
  const answerOf = (op, answer) => {
    const reply = JSON.parse(module.UTF8ToString(answer));
    module._free(answer);
    if ('error' in reply) throw new Error(`${op}: ${reply.error}`);
    return reply.ok;
  };

  const call = (op, args = {}) => {
    const opPointer = withString(op);
    const argsPointer = withString(JSON.stringify(args));
    const answer = module._quillane_core_call(core, opPointer, argsPointer);
    module._free(opPointer);
    module._free(argsPointer);
    return answerOf(op, answer);
  };

  const callBytes = (op, args = {}) => {
    const opPointer = withString(op);
    const argsPointer = withString(JSON.stringify(args));
    const slots = module._malloc(8);
    const answer = module._quillane_core_call_bytes(core, opPointer, argsPointer, 0, 0, slots, slots + 4);
    const start = module.HEAPU32[slots >> 2];
    const bytes = module.HEAPU8.slice(start, start + module.HEAPU32[(slots + 4) >> 2]);
    module._free(start);
    [slots, opPointer, argsPointer].forEach((pointer) => module._free(pointer));
    return { result: answerOf(op, answer), bytes };
  };

  return { call, callBytes };
}
