/*
 * Three commands that need no script: sun times for a date and place, and a forecast and a place
 * search asked of the Open-Meteo web service. The two web commands share one path: parse() sorts
 * the arguments, origin_of() settles the server, the weather library builds the URL, http_get
 * fetches it and the library reads the reply. A refused origin or URL ends with 2 before any
 * request goes out; a lookup that brings nothing usable ends with 1.
 */
#include "command.h"
#include "http_get.h"

#include "local_environment.h"

#include <quillane/text/calendar_date.h>
#include <quillane/text/json_limits.h>
#include <quillane/weather/forecast.h>
#include <quillane/weather/origin.h>
#include <quillane/weather/places.h>
#include <quillane/weather/sun_times.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef QUILLANE_WEATHER_FORECAST_ORIGIN
// Used when --forecast-origin is not given. A build can define its own value, which is why
// origin_of checks this one too.
#define QUILLANE_WEATHER_FORECAST_ORIGIN "https://api.open-meteo.com"
#endif
#ifndef QUILLANE_WEATHER_GEOCODING_ORIGIN
#define QUILLANE_WEATHER_GEOCODING_ORIGIN "https://geocoding-api.open-meteo.com"
#endif

namespace quillane::cli {

namespace {

using text::OrderedJson;

// The whole text has to be a number: "51.5N" stops at the N and gives nothing, as does an empty
// argument. from_chars ignores the locale, so the decimal mark is a point everywhere, and it takes
// a leading minus but no plus.
std::optional<double> number(std::string_view text)
{
    double value = 0;
    auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The views point into args. lang and origin stay empty when not given, so each command can choose
// its own default.
struct Parsed {
    std::vector<std::string_view> positional;
    std::optional<std::string_view> lang;
    std::optional<std::string_view> origin;
    bool json = false;
};

// Positional arguments and the options a weather command knows; nothing for anything else.
std::optional<Parsed> parse(std::span<char const* const> args, std::string_view origin_option, bool takes_lang)
{
    Parsed out;
    // The known options are tried before the catch-all for "--", so one whose value is missing at
    // the end, or --lang when takes_lang is false, lands there and refuses the whole line. A
    // single dash marks no option, which lets the longitude -0.12 through as positional. Of a
    // repeated option the last value wins.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--json")
            out.json = true;
        else if (takes_lang && arg == "--lang" && i + 1 < args.size())
            out.lang = args[++i];
        else if (!origin_option.empty() && arg == origin_option && i + 1 < args.size())
            out.origin = args[++i];
        else if (arg.starts_with("--") && arg.size() > 2)
            return std::nullopt;
        else
            out.positional.push_back(arg);
    }
    return out;
}

// The origin given or built in, checked; prints the refusal and answers nothing.
std::optional<std::string> origin_of(std::optional<std::string_view> given, char const* built_in)
{
    auto checked = weather::checked_origin(given ? *given : std::string_view(built_in));
    // checked holds either the origin at index 0 or the refusal sentence at index 1. Asking
    // is_origin first matters, since std::get throws on the alternative that isn't held.
    if (!weather::is_origin(checked)) {
        std::fprintf(stderr, "%s\n", std::get<1>(checked).c_str());
        return std::nullopt;
    }
    return std::get<0>(checked);
}

// Names and summaries come from outside and may hold broken UTF-8, which dump would throw on
// without replace.
std::string dump(OrderedJson const& value)
{
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}

// Sunrise and sunset on this computer's clock; nothing printed in polar day or night.
int run_sun(std::span<char const* const> args)
{
    constexpr std::string_view line = "sun DATE LAT LON";
    if (args.size() != 3)
        return print_usage(line);
    auto lat = number(args[1]);
    auto lon = number(args[2]);
    if (!lat || !lon || !text::parse_calendar_date(args[0]))
        return print_usage(line);
    LocalEnvironment environment;
    auto sun = weather::sun_times(args[0], *lat, *lon, environment);
    if (sun)
        std::printf("%s %s\n", sun->sunrise.c_str(), sun->sunset.c_str());
    return 0;
}

int run_forecast(std::span<char const* const> args)
{
    constexpr std::string_view line = "forecast LAT LON DATE [--lang TAG] [--forecast-origin URL] [--json]";
    auto parsed = parse(args, "--forecast-origin", true);
    if (!parsed || parsed->positional.size() != 3)
        return print_usage(line);
    auto lat = number(parsed->positional[0]);
    auto lon = number(parsed->positional[1]);
    if (!lat || !lon)
        return print_usage(line);
    auto origin = origin_of(parsed->origin, QUILLANE_WEATHER_FORECAST_ORIGIN);
    if (!origin)
        return 2;
    // The same units go into the URL and into read_forecast, so the figures are read in the units
    // they were asked for. Without --lang, units_for gets an empty tag.
    auto units = weather::units_for(parsed->lang.value_or(""));
    auto url = weather::forecast_url(*origin, *lat, *lon, parsed->positional[2], units);
    if (!url) {
        std::fprintf(stderr, "quillane forecast wants a calendar date such as 2026-06-21 and coordinates within range.\n");
        return 2;
    }
    auto answer = http_get(*url);
    // No answer at all and a status outside 200 to 299 share this sentence; a reply that arrives
    // but gives no forecast gets the one below.
    if (!answer || answer->status < 200 || answer->status > 299) {
        std::fprintf(stderr, "The forecast couldn't be reached.\n");
        return 1;
    }
    auto forecast = weather::read_forecast(answer->status, answer->body, units);
    if (!forecast) {
        std::fprintf(stderr, "The forecast didn't come through; try again closer to the day.\n");
        return 1;
    }
    if (parsed->json) {
        OrderedJson out { { "line", weather::weather_line(*forecast) }, { "summary", forecast->summary },
            { "high", forecast->high }, { "low", forecast->low }, { "unit", forecast->unit } };
        // Values the forecast lacks are left out rather than written as null, and windUnit appears
        // only together with wind, since it says nothing alone.
        if (forecast->rain_chance)
            out["rainChance"] = *forecast->rain_chance;
        if (forecast->wind) {
            out["wind"] = *forecast->wind;
            out["windUnit"] = forecast->wind_unit;
        }
        if (forecast->sunrise)
            out["sunrise"] = *forecast->sunrise;
        if (forecast->sunset)
            out["sunset"] = *forecast->sunset;
        std::printf("%s\n", dump(out).c_str());
    } else {
        std::printf("%s\n", weather::weather_line(*forecast).c_str());
    }
    return 0;
}

int run_place(std::span<char const* const> args)
{
    constexpr std::string_view line = "place NAME [--lang TAG] [--geocoding-origin URL] [--json]";
    auto parsed = parse(args, "--geocoding-origin", true);
    if (!parsed || parsed->positional.size() != 1)
        return print_usage(line);
    auto origin = origin_of(parsed->origin, QUILLANE_WEATHER_GEOCODING_ORIGIN);
    if (!origin)
        return 2;
    auto url = weather::places_url(*origin, parsed->positional[0], parsed->lang.value_or("en"));
    if (!url) {
        std::fprintf(stderr, "Type at least two letters of the town's name.\n");
        return 2;
    }
    auto answer = http_get(*url);
    // The status is not tested here but handed to read_places. A request that failed becomes an
    // empty list, so it ends in the same sentence as a search without a match.
    auto places = answer ? weather::read_places(answer->status, answer->body) : std::vector<weather::Place> {};
    if (places.empty()) {
        std::fprintf(stderr, "Nothing found. Coordinates work too: right-click a spot in Maps and copy them.\n");
        return 1;
    }
    OrderedJson list = OrderedJson::array();
    for (auto const& place : places) {
        if (!parsed->json) {
            // The tab separates the label, which can contain spaces and commas, from the
            // coordinates. These are rounded to four decimals, so 51.5 prints as 51.5000, while
            // the JSON below keeps the values unrounded.
            std::printf("%s\t%.4f, %.4f\n", weather::place_label(place).c_str(), place.lat, place.lon);
            continue;
        }
        OrderedJson one { { "name", place.name } };
        if (place.region)
            one["region"] = *place.region;
        if (place.country)
            one["country"] = *place.country;
        one["lat"] = place.lat;
        one["lon"] = place.lon;
        one["label"] = weather::place_label(place);
        list.push_back(std::move(one));
    }
    if (parsed->json)
        std::printf("%s\n", dump(list).c_str());
    return 0;
}

}
