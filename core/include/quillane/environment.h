#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quillane {

using Bytes = std::vector<std::uint8_t>;

/// What the core may ask of the world: the time, random bytes and deflate. Injected so that every
/// behaviour of the core is reproducible in a test.
class Environment {
public:
    virtual ~Environment() = default;

    /// Milliseconds since the Unix epoch.
    virtual std::int64_t now_milliseconds() = 0;

    virtual void fill_random(std::span<std::uint8_t> out) = 0;

    /// Raw deflate (RFC 1951, no zlib or gzip wrapper).
    virtual Bytes deflate(std::span<const std::uint8_t> data) = 0;

    /// Raw inflate; nothing when the data is damaged or would grow past `max_bytes`.
    virtual std::optional<Bytes> inflate(std::span<const std::uint8_t> data, std::size_t max_bytes) = 0;
};

}
