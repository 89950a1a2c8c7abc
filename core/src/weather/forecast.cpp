/*
 * Builds the request for one day's weather, reads the JSON answer and puts it into a line of text.
 * forecast_url asks for the units and read_forecast only labels the numbers with them, so both
 * calls must be given the same Units. Readings pass through first_of and then rounded or
 * local_clock, which turn a missing or mistyped value into an empty optional. Only the high and
 * low temperatures are required for a forecast.
 */
#include <quillane/text/clock_text.h>
#include <quillane/text/calendar_date.h>
#include <quillane/text/json_limits.h>
#include <quillane/text/letter_case.h>
#include <quillane/weather/forecast.h>
#include <quillane/weather/origin.h>

#include <cmath>
#include <cstdio>

namespace quillane::weather {

namespace {

using text::OrderedJson;

// Beyond any weather on Earth; keeps the cast to an integer defined.
constexpr double max_reading = 1e6;

// JavaScript's Math.round (halves go up), as an integer: -0.4 gives 0, never "-0".
std::optional<long long> rounded(OrderedJson const* value)
{
    if (!value || !value->is_number())
        return std::nullopt;
    double number = value->get<double>();
    // Checked before the cast, since converting NaN, an infinity or a value too large for the
    // integer is undefined.
    if (!std::isfinite(number) || std::abs(number) > max_reading)
        return std::nullopt;
    // Adding a half and rounding down sends 2.5 to 3 and -2.5 to -2, where std::round would give
    // -3.
    return static_cast<long long>(std::floor(number + 0.5));
}

// The answer holds an array for each reading with an entry per day, and the request covers a
// single day, so the first entry is the one wanted. The pointer leads into the parsed document and
// is valid only as long as that is.
OrderedJson const* first_of(OrderedJson const& daily, char const* name)
{
    auto found = daily.find(name);
    if (found == daily.end() || !found->is_array() || found->empty())
        return nullptr;
    return &(*found)[0];
}

std::string coordinate(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    std::string text = buffer;
    // A tiny negative such as -0.00001 prints as "-0.0000"; the sign is dropped so that zero has
    // one spelling.
    return text == "-0.0000" ? "0.0000" : text;
}

// "2026-06-21T06:22" → "6:22 AM".
std::optional<std::string> local_clock(OrderedJson const* value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    auto const& text = value->get_ref<std::string const&>();
    // The clock is the five characters from index 11, so 16 is the shortest text that holds it.
    // Anything after them, such as seconds, is ignored.
    if (text.size() < 16 || text[10] != 'T')
        return std::nullopt;
    auto minutes = text::read_twenty_four_hour(std::string_view(text).substr(11, 5));
    if (!minutes)
        return std::nullopt;
    return text::twelve_hour_clock(*minutes);
}

}

Units units_for(std::string_view language_tag)
{
    // Lower case first, so that "en-US" and "EN-us" compare alike. An empty tag means US units.
    std::string tag = text::to_lower(language_tag);
    if (tag.empty() || tag.starts_with("my"))
        return Units::Us;
    // A region matches alone or before another subtag: "en-us-posix" does, "en-usx" does not.
    // Reading tag[us.size()] is in bounds because a tag that starts with `us` without equalling it
    // is longer.
    for (std::string_view us : { "en-us", "en-lr", "en-mm" })
        if (tag == us || (tag.starts_with(us) && tag[us.size()] == '-'))
            return Units::Us;
    return Units::Metric;
}

// A missing code and one outside the table read the same, "Mixed", so an unfamiliar code never
// costs the whole forecast.
std::string_view weather_summary(std::optional<long long> code)
{
    if (!code)
        return "Mixed";
    switch (*code) {
    case 0: return "Clear";
    case 1: return "Mostly clear";
    case 2: return "Partly cloudy";
    case 3: return "Overcast";
    case 45: case 48: return "Fog";
    case 51: case 53: case 55: case 56: case 57: return "Drizzle";
    case 61: case 63: case 66: return "Rain";
    case 65: case 67: return "Heavy rain";
    case 71: case 73: case 75: case 77: return "Snow";
    case 80: case 81: return "Showers";
    case 82: return "Heavy showers";
    case 85: case 86: return "Snow showers";
    case 95: return "Thunderstorms";
    case 96: case 99: return "Thunderstorms with hail";
    default: return "Mixed";
    }
}

std::optional<std::string> forecast_url(std::string_view origin, double latitude, double longitude,
    std::string_view date, Units units)
{
    // The finite checks are needed besides the ranges: every comparison with NaN is false, so NaN
    // would pass the limits.
    if (!text::parse_calendar_date(date) || !std::isfinite(latitude) || !std::isfinite(longitude)
        || std::abs(latitude) > 90 || std::abs(longitude) > 180)
        return std::nullopt;
    bool us = units == Units::Us;
    std::string url(origin);
    url += "/v1/forecast?latitude=" + percent_encode(coordinate(latitude));
    url += "&longitude=" + percent_encode(coordinate(longitude));
    url += "&daily="
        + percent_encode("weather_code,temperature_2m_max,temperature_2m_min,precipitation_probability_max,"
                         "wind_speed_10m_max,sunrise,sunset");
    url += "&timezone=auto";
    // Start and end are the same date, which keeps the answer to the single day first_of reads.
    url += "&start_date=" + percent_encode(date);
    url += "&end_date=" + percent_encode(date);
    url += std::string("&temperature_unit=") + (us ? "fahrenheit" : "celsius");
    url += std::string("&wind_speed_unit=") + (us ? "mph" : "kmh");
    return url;
}

std::optional<Forecast> read_forecast(int http_status, std::string_view body, Units units)
{
    // The size is checked before parsing, so an oversized body costs no parsing work.
    if (http_status < 200 || http_status > 299 || body.size() > max_answer_bytes)
        return std::nullopt;
    auto json = text::parse_json(body);
    if (!json || !json->is_object())
        return std::nullopt;
    auto daily = json->find("daily");
    if (daily == json->end() || !daily->is_object() || !first_of(*daily, "time"))
        return std::nullopt;
    auto high = rounded(first_of(*daily, "temperature_2m_max"));
    auto low = rounded(first_of(*daily, "temperature_2m_min"));
    // The remaining readings may be absent; without both temperatures there is nothing to show.
    if (!high || !low)
        return std::nullopt;
    bool us = units == Units::Us;
    Forecast forecast;
    forecast.summary = std::string(weather_summary(rounded(first_of(*daily, "weather_code"))));
    forecast.high = *high;
    forecast.low = *low;
    // The degree sign in UTF-8. The literal is split because F and C are hex digits and would be
    // read as part of the \xB0 escape.
    forecast.unit = us ? "\xC2\xB0" "F" : "\xC2\xB0" "C";
    forecast.rain_chance = rounded(first_of(*daily, "precipitation_probability_max"));
    forecast.wind = rounded(first_of(*daily, "wind_speed_10m_max"));
    forecast.wind_unit = us ? "mph" : "km/h";
    forecast.sunrise = local_clock(first_of(*daily, "sunrise"));
    forecast.sunset = local_clock(first_of(*daily, "sunset"));
    return forecast;
}

// Gives, for example, "Rain, 21°C / 12°C, 40% rain, wind 15 km/h"; absent rain or wind drops its
// part. Sunrise and sunset are not included.
std::string weather_line(Forecast const& forecast)
{
    std::string line = forecast.summary + ", " + std::to_string(forecast.high) + forecast.unit + " / "
        + std::to_string(forecast.low) + forecast.unit;
    if (forecast.rain_chance)
        line += ", " + std::to_string(*forecast.rain_chance) + "% rain";
    if (forecast.wind)
        line += ", wind " + std::to_string(*forecast.wind) + " " + forecast.wind_unit;
    return line;
}

}
