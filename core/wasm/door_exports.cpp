// The door as plain C functions for the interface's typed wrapper (interface/src/core/). Strings are
// UTF-8 and NUL-terminated; every answer is a malloc'd buffer the caller frees.
#include "wasm_environment.h"

#include <quillane/door.h>

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>

namespace {

struct WasmCore {
    quillane::WasmEnvironment environment;
    quillane::Door door { environment };
};

char* copy_out(std::string const& text)
{
    auto* buffer = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

}

extern "C" {

EMSCRIPTEN_KEEPALIVE WasmCore* quillane_core_new() { return new WasmCore; }

EMSCRIPTEN_KEEPALIVE void quillane_core_delete(WasmCore* core) { delete core; }

EMSCRIPTEN_KEEPALIVE char* quillane_core_call(WasmCore* core, char const* op, char const* args_json)
{
    return copy_out(core->door.call(op, args_json));
}

/// Answers the reply's JSON; the bytes it carries go to a malloc'd buffer left in `out_bytes`.
EMSCRIPTEN_KEEPALIVE char* quillane_core_call_bytes(WasmCore* core, char const* op, char const* args_json,
    std::uint8_t const* bytes, std::size_t length, std::uint8_t** out_bytes, std::size_t* out_length)
{
    quillane::BytesReply reply = core->door.call_bytes(op, args_json, std::span(bytes, length));
    *out_length = reply.bytes.size();
    *out_bytes = static_cast<std::uint8_t*>(std::malloc(std::max<std::size_t>(reply.bytes.size(), 1)));
    std::memcpy(*out_bytes, reply.bytes.data(), reply.bytes.size());
    return copy_out(reply.json);
}

}
