#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The sentences of the shot list, the take log and the daily report the user may read.
namespace quillane::production::messages {

inline constexpr std::string_view shot_number_too_long
    = "The next shot number would be longer than 16 characters; shorten the scene number first.";
inline constexpr std::string_view no_such_scene = "That scene is no longer in the script.";
inline constexpr std::string_view slate_too_long = "A slate has at most 16 characters.";
inline constexpr std::string_view no_such_take = "That take is no longer in the log.";
inline constexpr std::string_view take_not_logged = "Pick a scene and type a slate to log a take.";
inline constexpr std::string_view report_pdf_failed = "Could not make the report PDF.";

/// A slate's 1,000th take: the log keeps 999 of each.
std::string slate_full(std::string_view slate);

/// The toast after "Remove": "Take {slate}-{take} removed."
std::string take_removed(std::string_view slate, std::int64_t take);

}
