#pragma once

#include <optional>
#include <string>
#include <string_view>

// Clock texts as call sheets write them: "7:00 AM", "11:30 pm", "23:15". A time of day is kept as
// minutes after midnight.
namespace quillane::text {

/// "{h}:{mm} AM" or "{h}:{mm} PM", h from 1 to 12; minutes are wrapped into one day first.
///
/// **Example**
///     twelve_hour_clock(0);     // "12:00 AM"
///     twelve_hour_clock(1230);  // "8:30 PM"
std::string twelve_hour_clock(long long minutes_of_day);

/// The text moved by `minutes` (negative moves back), wrapped into one day, written in the style it
/// came in (with or without AM/PM). A text that is not a clock text comes back unchanged: "After
/// lunch", "7:75", "25:00".
///
/// **Example**
///     shift_clock("11:30 pm", 60);  // "12:30 AM"
///     shift_clock("0:30", -60);     // "23:30"
std::string shift_clock(std::string_view text, long long minutes);

/// The minutes after midnight of a 24-hour "H:MM" or "HH:MM" (hours 0 to 23, minutes 0 to 59), or
/// nothing: "7:75" and "24:00" are no times.
std::optional<int> clock_minutes(std::string_view text);

/// The minutes after midnight of "HH:MM" (00:00 to 23:59), or nothing.
std::optional<int> read_twenty_four_hour(std::string_view text);

}
