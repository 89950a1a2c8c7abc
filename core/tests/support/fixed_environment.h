#pragma once

#include "native_environment.h"

#include <cstdint>

namespace quillane::testing {

/// A world that never changes unless the test says so: a clock that moves only when told, a random
/// stream that repeats for the same seed, and real deflate (zlib is deterministic).
class FixedEnvironment final : public Environment {
public:
    explicit FixedEnvironment(std::int64_t now = 1'767'225'600'000, std::uint64_t seed = 1)
        : m_now(now)
        , m_state(seed ? seed : 1)
    {
    }

    void advance(std::int64_t milliseconds) { m_now += milliseconds; }

    std::int64_t now_milliseconds() override { return m_now; }

    void fill_random(std::span<std::uint8_t> out) override
    {
        for (auto& byte : out) {
            // xorshift64: reproducible, and good enough to make distinct ids.
            m_state ^= m_state << 13;
            m_state ^= m_state >> 7;
            m_state ^= m_state << 17;
            byte = static_cast<std::uint8_t>(m_state);
        }
    }

    Bytes deflate(std::span<const std::uint8_t> data) override { return zlib_deflate(data); }
    std::optional<Bytes> inflate(std::span<const std::uint8_t> data, std::size_t max_bytes) override
    {
        return zlib_inflate(data, max_bytes);
    }

private:
    std::int64_t m_now;
    std::uint64_t m_state;
};

}
