#include "wasm_environment.h"

#include <cmath>

namespace quillane {

namespace {

emscripten::val view_of(std::span<const std::uint8_t> data)
{
    return emscripten::val(emscripten::typed_memory_view(data.size(), data.data()));
}

Bytes copy_out(emscripten::val const& array)
{
    return emscripten::convertJSArrayToNumberVector<std::uint8_t>(array);
}

}

std::int64_t WasmEnvironment::now_milliseconds()
{
    return static_cast<std::int64_t>(std::floor(emscripten::val::global("Date").call<double>("now")));
}

void WasmEnvironment::fill_random(std::span<std::uint8_t> out)
{
    Bytes random = copy_out(m_hooks.call<emscripten::val>("randomBytes", out.size()));
    std::copy_n(random.begin(), std::min(random.size(), out.size()), out.begin());
}

Bytes WasmEnvironment::deflate(std::span<const std::uint8_t> data)
{
    return copy_out(m_hooks.call<emscripten::val>("deflateSync", view_of(data)));
}

std::optional<Bytes> WasmEnvironment::inflate(std::span<const std::uint8_t> data, std::size_t max_bytes)
{
    emscripten::val result = m_hooks.call<emscripten::val>("inflateSync", view_of(data), max_bytes);
    if (result.isNull() || result.isUndefined())
        return std::nullopt;
    return copy_out(result);
}

}
