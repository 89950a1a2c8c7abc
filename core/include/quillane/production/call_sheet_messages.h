#pragma once

#include <string>
#include <string_view>

// The sentences of call sheets, casting and locations the user may read.
namespace quillane::production::messages {

inline constexpr std::string_view no_such_day = "That day isn't on the stripboard.";
inline constexpr std::string_view no_call_sheet = "Draft the call sheet for this day first.";
inline constexpr std::string_view sun_needs_date = "Give the day a date on the stripboard first";
inline constexpr std::string_view sun_needs_place = "Put a location for this day on the map (Plan \xE2\x80\xBA Locations) first";
inline constexpr std::string_view sun_and_weather_title = "Sunrise and sunset, and the forecast when the day is near. "
                                                          "Only the place's coordinates and the date are sent.";
inline constexpr std::string_view forecast_empty = " The forecast didn't come through; try again closer to the day.";
inline constexpr std::string_view forecast_unreachable
    = " The forecast couldn't be reached; sunrise and sunset are filled in.";
/// In polar day or night nothing was filled in, so the note must not say sunrise and sunset were.
inline constexpr std::string_view forecast_unreachable_no_sun = " The forecast couldn't be reached.";
inline constexpr std::string_view call_sheet_pdf_failed = "Could not make the call sheet PDF.";
inline constexpr std::string_view no_candidate = "That candidate isn't in the casting list any more.";
inline constexpr std::string_view part_needs_name = "Give the part a name.";

std::string forecast_beyond_horizon(int days);
std::string filled_in_from(std::string_view place);
std::string no_sun_at(std::string_view place);
/// "{name} cast as {role}, and added to cast and crew."
std::string cast_as_done(std::string_view name, std::string_view role);

}
