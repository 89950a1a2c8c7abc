#pragma once

#include <quillane/environment.h>

#include <cstdint>

namespace quillane {

/// The computer's own time zone, for an environment that knows it (the browser's, the cli's): call
/// sheets write sun times on the computer's clock, not the location's.
class LocalZone {
public:
    virtual ~LocalZone() = default;

    /// Minutes east of UTC at that instant, daylight saving counted.
    virtual int utc_offset_minutes(std::int64_t milliseconds) = 0;
};

/// The environment's offset from UTC at that instant when it is also a `LocalZone`; 0 otherwise.
int utc_offset_minutes(Environment&, std::int64_t milliseconds);

}
