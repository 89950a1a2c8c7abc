/*
 * Joins the native clock, random bytes and compression with a time zone look-up. The first four
 * calls pass straight to a NativeEnvironment held as a member, since that class is final; only the
 * UTC offset is worked out here.
 */
#pragma once

#include "native_environment.h"

#include <quillane/local_zone.h>

namespace quillane {

/// The native world with the computer's time zone (the process's TZ), for the cli.
class LocalEnvironment final : public Environment, public LocalZone {
public:
    std::int64_t now_milliseconds() override { return m_native.now_milliseconds(); }
    void fill_random(std::span<std::uint8_t> out) override { m_native.fill_random(out); }
    Bytes deflate(std::span<const std::uint8_t> data) override { return m_native.deflate(data); }
    std::optional<Bytes> inflate(std::span<const std::uint8_t> data, std::size_t max_bytes) override
    {
        return m_native.inflate(data, max_bytes);
    }
    int utc_offset_minutes(std::int64_t milliseconds) override;

private:
    NativeEnvironment m_native;
};

}
