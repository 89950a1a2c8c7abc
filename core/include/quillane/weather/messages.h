/*
 * Keeps fixed sentences as compile-time string views, so showing one needs no allocation: two
 * about the form of the service's address, one about the forecast date and one about the typed
 * town name.
 */
#pragma once

#include <string_view>

// The sentences of the weather and place look-ups the user may read.
namespace quillane::weather::messages {

inline constexpr std::string_view origin_not_https
    = "The weather service's address must start with https:// (http:// only for this computer), "
      "so coordinates never travel in the clear.";
inline constexpr std::string_view origin_malformed
    = "The weather service's address must be just a scheme and a host, such as https://api.open-meteo.com.";
inline constexpr std::string_view forecast_not_asked = "The date must be a calendar date (YYYY-MM-DD).";
inline constexpr std::string_view name_too_short = "Type at least two letters of the town's name.";

}
