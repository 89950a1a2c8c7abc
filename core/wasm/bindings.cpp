/*
 * Exposes the core to JavaScript as an embind class that pairs an environment with a door and
 * forwards calls to that door, either as text alone or with bytes going in and out.
 */
#include "wasm_environment.h"

#include <quillane/door.h>

#include <emscripten/bind.h>

#include <memory>

namespace {

// One core per module instance: the interface's workspace, or a worker's own.
class CoreHandle {
public:
    explicit CoreHandle(emscripten::val hooks)
        : m_environment(std::make_unique<quillane::WasmEnvironment>(std::move(hooks)))
        , m_door(std::make_unique<quillane::Door>(*m_environment))
    {
    }

    std::string call(std::string const& op, std::string const& args_json) { return m_door->call(op, args_json); }

    // Answers {json, bytes}; the bytes are copied out so they outlive the next call.
    emscripten::val call_bytes(std::string const& op, std::string const& args_json, emscripten::val const& input)
    {
        auto bytes = emscripten::convertJSArrayToNumberVector<std::uint8_t>(input);
        quillane::BytesReply reply = m_door->call_bytes(op, args_json, bytes);
        emscripten::val out = emscripten::val::object();
        out.set("json", reply.json);
        // Only a window onto reply.bytes in the module's memory, invalid once the reply is
        // destroyed or that memory grows; building the Uint8Array from it right away makes the
        // copy.
        emscripten::val view(emscripten::typed_memory_view(reply.bytes.size(), reply.bytes.data()));
        out.set("bytes", emscripten::val::global("Uint8Array").new_(view));
        return out;
    }

private:
    // Declared before the door, which is built from it and is destroyed first.
    std::unique_ptr<quillane::WasmEnvironment> m_environment;
    std::unique_ptr<quillane::Door> m_door;
};

}

EMSCRIPTEN_BINDINGS(quillane_core)
{
    emscripten::class_<CoreHandle>("CoreHandle")
        .constructor<emscripten::val>()
        .function("call", &CoreHandle::call)
        .function("callBytes", &CoreHandle::call_bytes);
}
