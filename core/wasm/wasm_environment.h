#pragma once

#include <quillane/environment.h>

#include <emscripten/val.h>

namespace quillane {

/// The browser's world, reached through the hooks the interface passes when it creates the module:
/// `randomBytes(n)`, `deflateSync(bytes)` and `inflateSync(bytes, maxBytes)` (fflate).
class WasmEnvironment final : public Environment {
public:
    explicit WasmEnvironment(emscripten::val hooks)
        : m_hooks(std::move(hooks))
    {
    }

    std::int64_t now_milliseconds() override;
    void fill_random(std::span<std::uint8_t> out) override;
    Bytes deflate(std::span<const std::uint8_t> data) override;
    std::optional<Bytes> inflate(std::span<const std::uint8_t> data, std::size_t max_bytes) override;

private:
    emscripten::val m_hooks;
};

}
