#pragma once

#include <cstdint>
#include <string>

namespace quillane::text {

/// A moment as the web writes it: "2026-01-01T00:00:00.000Z" (UTC, milliseconds).
std::string iso_time(std::int64_t milliseconds_since_epoch);

}
