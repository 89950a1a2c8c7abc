#pragma once

#include <quillane/environment.h>

#include <array>

namespace quillane {

/// Raw deflate and inflate through zlib; shared by the native environment and the tests' fixed one.
Bytes zlib_deflate(std::span<const std::uint8_t> data);
std::optional<Bytes> zlib_inflate(std::span<const std::uint8_t> data, std::size_t max_bytes);

/// The real world for native builds (cli, benchmarks): the system clock, the kernel's random bytes, zlib.
class NativeEnvironment final : public Environment {
public:
    std::int64_t now_milliseconds() override;
    void fill_random(std::span<std::uint8_t> out) override;
    Bytes deflate(std::span<const std::uint8_t> data) override { return zlib_deflate(data); }
    std::optional<Bytes> inflate(std::span<const std::uint8_t> data, std::size_t max_bytes) override
    {
        return zlib_inflate(data, max_bytes);
    }

private:
    // Ids take a few random bytes each; one system call per id costs more than reading the file.
    std::array<std::uint8_t, 512> m_pool {};
    std::size_t m_pool_used = 512;
};

}
