/*
 * Works out sunrise, sunset and weather for a day's call sheet in two steps. plan_sun_and_weather
 * checks that there is a sheet, a date and a placed location, computes the sun times and decides
 * whether a forecast is worth asking for. The caller gets the answer and passes it to
 * fill_sun_and_weather, which makes the plan again from the same production and writes the result
 * into a new production with a notice for the user. Neither function changes the production it is
 * given.
 */
#include <quillane/production/call_sheet.h>
#include <quillane/production/call_sheet_messages.h>
#include <quillane/production/messages.h>
#include <quillane/production/schedule.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <unordered_map>

namespace quillane::production {

namespace {

constexpr double milliseconds_per_day = 86'400'000.0;

// Gives the first location, in the sheet's order, that has both coordinates. One with only "lat"
// or only "lon" is left out of the index, so the search goes on to the next id. The result points
// into the production, or is null when nothing fits.
OrderedJson const* placed_location(OrderedJson const& production, OrderedJson const& sheet)
{
    std::unordered_map<std::string_view, OrderedJson const*> placed;
    for (auto const& location : production["locations"])
        if (location.contains("lat") && location.contains("lon"))
            placed.emplace(location["id"].get_ref<std::string const&>(), &location);
    for (auto const& id : sheet["locationIds"])
        if (auto found = placed.find(id.get_ref<std::string const&>()); found != placed.end())
            return found->second;
    return nullptr;
}

}

SunAndWeatherPlan plan_sun_and_weather(OrderedJson const& production, SceneList const& scenes, std::string_view day_id,
    Environment& environment)
{
    SunAndWeatherPlan plan;
    OrderedJson const* sheet = call_sheet_of(production, day_id);
    auto shoot = shoot_days(production, scenes);
    auto day = std::find_if(shoot.scheduled.days.begin(), shoot.scheduled.days.end(),
        [&](ScheduledDay const& one) { return one.id == day_id; });
    // Stays empty both when the day is not in the schedule and when it has no date, so the one
    // test on noon below covers the two cases.
    std::optional<std::int64_t> noon;
    if (day != shoot.scheduled.days.end() && day->date)
        noon = weather::local_noon(*day->date, environment);
    OrderedJson const* location = sheet ? placed_location(production, *sheet) : nullptr;
    // The order picks the message when several things are lacking: a day without a sheet is told
    // about that first, then about the date, then about the place.
    if (!sheet) {
        plan.blocked = std::string(messages::no_call_sheet);
    } else if (!noon) {
        plan.blocked = std::string(messages::sun_needs_date);
    } else if (!location) {
        plan.blocked = std::string(messages::sun_needs_place);
    }
    if (plan.blocked) {
        // A blocked plan carries the reason as its title too, and its remaining fields keep their
        // defaults.
        plan.title = *plan.blocked;
        return plan;
    }
    plan.title = std::string(messages::sun_and_weather_title);
    std::string name = text::trim((*location)["name"].get<std::string>());
    plan.place = name.empty() ? "the location" : name;
    // The day can be dereferenced here because noon is set only for a day that was found and has a
    // date.
    plan.date = *day->date;
    plan.lat = (*location)["lat"].get<double>();
    plan.lon = (*location)["lon"].get<double>();
    plan.sun = weather::sun_times(plan.date, plan.lat, plan.lon, environment);
    // Counted from noon of the shoot day, in fractions of a day. A noon 36 hours ahead is
    // 129,600,000 ms, or 1.5.
    double days_ahead = static_cast<double>(*noon - environment.now_milliseconds()) / milliseconds_per_day;
    // The allowance of one day back keeps the shoot day itself open after noon: at 20:00 the value
    // is about -0.33 and the forecast is still asked for. At -1.25 it is not, and beyond_horizon
    // is false as well, so an older day gets sun times without a note.
    plan.ask_forecast = days_ahead >= -1 && days_ahead <= weather::forecast_horizon_days;
    plan.beyond_horizon = days_ahead > weather::forecast_horizon_days;
    return plan;
}

std::optional<SunAndWeather> fill_sun_and_weather(OrderedJson const& production, SceneList const& scenes,
    std::string_view day_id, std::optional<ForecastAnswer> const& answer, weather::Units units, Environment& environment)
{
    // Planned afresh rather than passed in, so the checks hold for this production. An unblocked
    // plan also means that the sheet exists, which the dereference below relies on.
    SunAndWeatherPlan plan = plan_sun_and_weather(production, scenes, day_id, environment);
    if (plan.blocked)
        return std::nullopt;
    // A copy. Its "weather" is replaced only when a forecast was read, so otherwise the text
    // already on the sheet stays.
    OrderedJson sheet = *call_sheet_of(production, day_id);
    std::optional<std::string> sunrise;
    std::optional<std::string> sunset;
    if (plan.sun) {
        sunrise = plan.sun->sunrise;
        sunset = plan.sun->sunset;
    }
    std::string note;
    bool weather_found = false;
    if (plan.ask_forecast) {
        // A service error is as good as no answer at all: the forecast couldn't be reached.
        bool reached = answer && answer->http_status >= 200 && answer->http_status <= 299;
        std::optional<weather::Forecast> forecast;
        if (reached)
            forecast = weather::read_forecast(answer->http_status, answer->body, units);
        if (forecast) {
            sheet["weather"] = weather::weather_line(*forecast);
            weather_found = true;
            // The forecast's own times take precedence over the computed ones, one by one: a
            // forecast with only a sunrise leaves the computed sunset in place.
            if (forecast->sunrise)
                sunrise = forecast->sunrise;
            if (forecast->sunset)
                sunset = forecast->sunset;
        } else if (!reached) {
            note = sunrise ? messages::forecast_unreachable : messages::forecast_unreachable_no_sun;
        } else {
            note = messages::forecast_empty;
        }
    } else if (plan.beyond_horizon) {
        note = messages::forecast_beyond_horizon(weather::forecast_horizon_days);
    }
    // Times of another date would mislead: a polar day leaves the sheet without them.
    for (auto [field, value] : { std::pair { "sunrise", &sunrise }, std::pair { "sunset", &sunset } }) {
        if (*value)
            sheet[field] = **value;
        else
            sheet.erase(std::string(field));
    }
    // The "no sun" notice is used only when the weather is lacking too. If either was found, the
    // notice says that the sheet was filled in, and the note about the forecast follows in both
    // cases.
    bool nothing_of_the_sun = !sunrise && !sunset;
    std::string notice = nothing_of_the_sun && !weather_found ? messages::no_sun_at(plan.place) + note
                                                              : messages::filled_in_from(plan.place) + note;
    // Through the reader, so the fields stand in the order a stored record reads back in.
    return SunAndWeather { read_production(store_call_sheet(production, std::move(sheet))), std::move(notice) };
}

}
