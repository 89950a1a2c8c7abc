#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The daily forecast of one place and date from an Open-Meteo forecast service: the request the core
// builds (the caller sends it) and the answer it reads.
namespace quillane::weather {

/// Days ahead that the service forecasts.
inline constexpr int forecast_horizon_days = 16;
/// Answers larger than this are not read.
inline constexpr std::size_t max_answer_bytes = 1 << 20;

enum class Units : std::uint8_t { Us, Metric };

/// Fahrenheit and mph for English of the United States, Liberia or Myanmar and for Burmese (a missing
/// tag counts as en-US); Celsius and km/h otherwise.
Units units_for(std::string_view language_tag);

struct Forecast {
    std::string summary;
    long long high = 0;
    long long low = 0;
    /// "°F" or "°C".
    std::string unit;
    std::optional<long long> rain_chance;
    std::optional<long long> wind;
    /// "mph" or "km/h".
    std::string wind_unit;
    std::optional<std::string> sunrise;
    std::optional<std::string> sunset;
};

/// The summary of a WMO weather interpretation code; "Mixed" for an unknown code or none.
std::string_view weather_summary(std::optional<long long> code);

/// The GET address for the forecast of that date at that place, from a checked origin; nothing for a
/// date that is not "YYYY-MM-DD" or coordinates out of range.
std::optional<std::string> forecast_url(std::string_view origin, double latitude, double longitude,
    std::string_view date, Units);

/// The forecast in an answer: nothing when the status is not a success, the body is over 1 MiB or not
/// JSON, or it lacks a day's high and low.
std::optional<Forecast> read_forecast(int http_status, std::string_view body, Units);

/// "Partly cloudy, 68°F / 54°F, 20% rain, wind 9 mph": what a call sheet stores as its weather.
std::string weather_line(Forecast const&);

}
