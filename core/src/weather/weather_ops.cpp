/*
 * Registers the weather operations, which turn named arguments into calls on the weather functions
 * and their results into JSON replies. The code here fetches nothing: one operation hands out an
 * address, and its partner takes the status and body that came back. A refused origin is an error
 * reply, while a missing result, such as no sunrise or no usable address, is a successful reply
 * holding null. The workspace is used only for its environment, by the sun times.
 */
#include <quillane/op_table.h>
#include <quillane/weather/forecast.h>
#include <quillane/weather/origin.h>
#include <quillane/weather/places.h>
#include <quillane/weather/sun_times.h>
#include <quillane/workspace/workspace.h>

#include <algorithm>
#include <cmath>

namespace quillane {

namespace {

// A missing language becomes an empty string, which places_url turns into "en".
std::string language_of(Args const& args)
{
    return args.optional_text("lang").value_or("");
}

// The origin argument checked, or the sentence that refuses it.
std::variant<std::string, std::string> origin_of(Args const& args)
{
    // Both alternatives are strings, so callers ask is_origin which one they hold and then take it
    // by index: 0 is the origin, 1 the refusal.
    return weather::checked_origin(args.text("origin"));
}

// Optional values that are missing are left out of the object, not written as null.
Json forecast_json(weather::Forecast const& forecast)
{
    Json out { { "summary", forecast.summary }, { "high", forecast.high }, { "low", forecast.low },
        { "unit", forecast.unit }, { "windUnit", forecast.wind_unit } };
    if (forecast.rain_chance)
        out["rainChance"] = *forecast.rain_chance;
    if (forecast.wind)
        out["wind"] = *forecast.wind;
    if (forecast.sunrise)
        out["sunrise"] = *forecast.sunrise;
    if (forecast.sunset)
        out["sunset"] = *forecast.sunset;
    return out;
}

// Rounds to the nearest whole number, halves away from zero: 71.6 gives 72 and -0.5 gives -1. The
// clamp keeps llround within its range, so 1e12 gives 1000000000.
std::optional<long long> whole(Json const& forecast, char const* name)
{
    auto found = forecast.find(name);
    if (found == forecast.end() || !found->is_number())
        return std::nullopt;
    return static_cast<long long>(std::llround(std::clamp(found->get<double>(), -1e9, 1e9)));
}

}

void add_weather_ops(OpTable& ops)
{
    ops.add("weather.checkOrigin", [](Workspace&, Args const& args) {
        auto origin = origin_of(args);
        return weather::is_origin(origin) ? Reply::ok(std::get<0>(origin)) : Reply::error(std::get<1>(origin));
    });
    ops.add("weather.sunTimes", [](Workspace& workspace, Args const& args) {
        auto sun = weather::sun_times(args.text("date"), args.number("lat"), args.number("lon"), workspace.environment());
        // Null covers a bad date or position as well as a day on which the sun does not rise or
        // set.
        return Reply::ok(sun ? Json { { "sunrise", sun->sunrise }, { "sunset", sun->sunset } } : Json(nullptr));
    });
    ops.add("weather.forecastUrl", [](Workspace&, Args const& args) {
        auto origin = origin_of(args);
        if (!weather::is_origin(origin))
            return Reply::error(std::get<1>(origin));
        auto url = weather::forecast_url(std::get<0>(origin), args.number("lat"), args.number("lon"), args.text("date"),
            weather::units_for(language_of(args)));
        return Reply::ok(url ? Json(*url) : Json(nullptr));
    });
    ops.add("weather.readForecast", [](Workspace&, Args const& args) {
        auto forecast = weather::read_forecast(static_cast<int>(std::clamp<std::int64_t>(args.integer("status"), 0, 999)),
            args.text("body"), weather::units_for(language_of(args)));
        return Reply::ok(forecast ? forecast_json(*forecast) : Json(nullptr));
    });
    ops.add("weather.line", [](Workspace&, Args const& args) {
        Json const& given = args.object("forecast");
        // Wraps the nested object so that its fields are read in the same way as an operation's
        // own arguments.
        Args fields("weather.line", given);
        weather::Forecast forecast;
        forecast.summary = fields.text("summary");
        fields.number("high");
        fields.number("low");
        // These dereferences are unchecked and rely on both fields being numbers, since whole()
        // answers nullopt for anything else. The two number reads above must therefore stay ahead
        // of them.
        forecast.high = *whole(given, "high");
        forecast.low = *whole(given, "low");
        forecast.unit = fields.text("unit");
        // Rain chance and wind may be missing, so their optionals are passed on as they are.
        forecast.rain_chance = whole(given, "rainChance");
        forecast.wind = whole(given, "wind");
        forecast.wind_unit = fields.optional_text("windUnit").value_or("");
        return Reply::ok(weather::weather_line(forecast));
    });
    ops.add("weather.placesUrl", [](Workspace&, Args const& args) {
        auto origin = origin_of(args);
        if (!weather::is_origin(origin))
            return Reply::error(std::get<1>(origin));
        auto url = weather::places_url(std::get<0>(origin), args.text("name"), language_of(args));
        // A name of fewer than two UTF-16 units has no address and is answered with null, so
        // half-typed input is not an error.
        return Reply::ok(url ? Json(*url) : Json(nullptr));
    });
    ops.add("weather.readPlaces", [](Workspace&, Args const& args) {
        // Clamping before the cast keeps a large status from wrapping into the accepted range:
        // 4294967496 would become 200 in a 32-bit int, but here it becomes 999 and read_places
        // gives an empty list.
        auto places = weather::read_places(static_cast<int>(std::clamp<std::int64_t>(args.integer("status"), 0, 999)),
            args.text("body"));
        // Starts as an array so that no places are answered as an empty list, not null.
        Json out = Json::array();
        for (auto const& place : places) {
            Json one { { "name", place.name }, { "lat", place.lat }, { "lon", place.lon }, { "label", weather::place_label(place) } };
            if (place.region)
                one["region"] = *place.region;
            if (place.country)
                one["country"] = *place.country;
            out.push_back(std::move(one));
        }
        return Reply::ok(std::move(out));
    });
}

}
