#pragma once

#include <quillane/environment.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillane::weather {

struct SunTimes {
    /// Clock texts such as "6:22 AM", in the computer's own time of that day.
    std::string sunrise;
    std::string sunset;
};

/// Sunrise and sunset by NOAA's solar equations for a "YYYY-MM-DD" date at a place, written in the
/// computer's UTC offset at local noon of that date (not the place's zone). Nothing for a date or
/// coordinates out of range, and in polar day or night.
std::optional<SunTimes> sun_times(std::string_view date, double latitude, double longitude, Environment&);

/// Milliseconds since the epoch of noon of the date on the computer's clock; nothing for a text that
/// is not a calendar date.
std::optional<std::int64_t> local_noon(std::string_view date, Environment&);

}
