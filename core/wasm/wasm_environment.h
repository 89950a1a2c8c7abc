#pragma once

#include <quillane/environment.h>
#include <quillane/local_zone.h>

namespace quillane {

/// The browser's world, reached through the hooks the interface passes when it creates the module
/// (`createCore({hooks})`): `randomBytes(n)`, `deflateSync(bytes)` and `inflateSync(bytes, maxBytes)`.
class WasmEnvironment final : public Environment, public LocalZone {
public:
    std::int64_t now_milliseconds() override;
    void fill_random(std::span<std::uint8_t> out) override;
    Bytes deflate(std::span<const std::uint8_t> data) override;
    std::optional<Bytes> inflate(std::span<const std::uint8_t> data, std::size_t max_bytes) override;
    int utc_offset_minutes(std::int64_t milliseconds) override;
};

}
