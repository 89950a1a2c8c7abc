#include "wasm_environment.h"

// EM_JS bodies become plain functions of the module's glue: no eval, so the page's content-security
// policy (script-src without 'unsafe-eval') lets them run. Embind would need eval.
#include <emscripten/emscripten.h>
#include <emscripten/em_js.h>

#include <cmath>
#include <cstdlib>

// clang-format off
EM_JS(double, quillane_js_now, (), { return Date.now(); });

// getTimezoneOffset counts minutes west of UTC; the core counts east.
EM_JS(int, quillane_js_utc_offset, (double milliseconds), { return -new Date(milliseconds).getTimezoneOffset(); });

EM_JS(void, quillane_js_fill_random, (std::uint8_t* out, std::size_t count), {
    HEAPU8.set(Module.hooks.randomBytes(count).subarray(0, count), out);
});

// Both answer a buffer from malloc (the caller frees it) and its length through `out_length`;
// inflate answers 0 when the data is damaged or too large.
EM_JS(std::uint8_t*, quillane_js_deflate, (const std::uint8_t* data, std::size_t length, std::size_t* out_length), {
    const packed = Module.hooks.deflateSync(HEAPU8.slice(data, data + length));
    const buffer = _malloc(Math.max(packed.length, 1));
    HEAPU8.set(packed, buffer);
    HEAPU32[out_length >> 2] = packed.length;
    return buffer;
});

EM_JS(std::uint8_t*, quillane_js_inflate, (const std::uint8_t* data, std::size_t length, std::size_t max_bytes, std::size_t* out_length), {
    const unpacked = Module.hooks.inflateSync(HEAPU8.slice(data, data + length), max_bytes);
    if (!unpacked) return 0;
    const buffer = _malloc(Math.max(unpacked.length, 1));
    HEAPU8.set(unpacked, buffer);
    HEAPU32[out_length >> 2] = unpacked.length;
    return buffer;
});
// clang-format on

namespace quillane {

namespace {

Bytes take_buffer(std::uint8_t* buffer, std::size_t length)
{
    Bytes out(buffer, buffer + length);
    std::free(buffer);
    return out;
}

}

std::int64_t WasmEnvironment::now_milliseconds()
{
    return static_cast<std::int64_t>(std::floor(quillane_js_now()));
}

int WasmEnvironment::utc_offset_minutes(std::int64_t milliseconds)
{
    return quillane_js_utc_offset(static_cast<double>(milliseconds));
}

void WasmEnvironment::fill_random(std::span<std::uint8_t> out)
{
    if (!out.empty())
        quillane_js_fill_random(out.data(), out.size());
}

Bytes WasmEnvironment::deflate(std::span<const std::uint8_t> data)
{
    std::size_t length = 0;
    std::uint8_t* buffer = quillane_js_deflate(data.data(), data.size(), &length);
    return take_buffer(buffer, length);
}

std::optional<Bytes> WasmEnvironment::inflate(std::span<const std::uint8_t> data, std::size_t max_bytes)
{
    std::size_t length = 0;
    std::uint8_t* buffer = quillane_js_inflate(data.data(), data.size(), max_bytes, &length);
    if (!buffer)
        return std::nullopt;
    return take_buffer(buffer, length);
}

}
