#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillane::script {

/// Interior, exterior, both, or not said: what production planning reads from a heading's prefix.
enum class Setting {
    Int,
    Ext,
    IntExt,
    Unknown,
};

/// "INT", "EXT", "INT/EXT" or "UNKNOWN".
std::string_view setting_name(Setting);

/// What a scene heading says, read from its text, which is never changed by reading it.
struct SceneHeadingReading {
    Setting setting = Setting::Unknown;
    std::optional<std::string> location;
    std::optional<std::string> time_of_day;
};

/// **Example**
///     parse_heading("int. kitchen - night");  // Int, "KITCHEN", "NIGHT"
SceneHeadingReading parse_heading(std::string_view text);

/// Only the start is tested, so "INTERIOR" counts as interior and "EST." as unknown.
Setting heading_setting(std::string_view text);

/// The set between the prefix and the time of day, upper case; none without a recognised prefix.
///
/// **Example**
///     heading_location("INT. HOUSE - KITCHEN - NIGHT");  // "HOUSE"
std::optional<std::string> heading_location(std::string_view text);

/// The last piece after a " - " or " -- " separator, upper case; none when there is no separator.
std::optional<std::string> heading_time_of_day(std::string_view text);

/// The prefixes in the form the program writes them, each with its trailing blank.
std::span<std::string_view const> standard_heading_prefixes();

/// The times of day the format checker accepts.
std::span<std::string_view const> standard_times_of_day();

}
