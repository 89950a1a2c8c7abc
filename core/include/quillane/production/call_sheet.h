#pragma once

#include <quillane/environment.h>
#include <quillane/production/production.h>
#include <quillane/production/scene_list.h>
#include <quillane/weather/forecast.h>
#include <quillane/weather/sun_times.h>

#include <optional>
#include <string>
#include <string_view>

// Call sheets: one shoot day's general call, places, scenes and the people called, with sun times and
// the forecast filled in from a weather service.
namespace quillane::production {

inline constexpr std::string_view default_general_call = "7:00 AM";

/// The call sheet drafted for a day of the board: the day's scenes, the locations that play them, the
/// cast who speak in them called an hour after the general call, and the first nearest hospital.
/// Nothing for a day that is not on the board.
std::optional<OrderedJson> draft_call_sheet(OrderedJson const& production, SceneList const&, std::string_view day_id,
    std::string_view general_call = default_general_call);

/// The record with the sheet in place of the one of its day, or added.
OrderedJson store_call_sheet(OrderedJson const& production, OrderedJson sheet);

/// The call sheet of a day, when it has one.
OrderedJson const* call_sheet_of(OrderedJson const& production, std::string_view day_id);

/// The contact's name trimmed, else "{character} (cast)", else the role, else "Unnamed".
std::string person_name(OrderedJson const& contact);
/// "{role} ({character})" for cast, else the role.
std::string person_role(OrderedJson const& contact);
/// The location's name trimmed, else its script names joined with ", ", else "Unnamed place".
std::string place_name(OrderedJson const& location);

/// What "Sun and weather" would do for a day, worked out before anything is sent.
struct SunAndWeatherPlan {
    /// Why the button is disabled; nothing when it can be used.
    std::optional<std::string> blocked;
    /// The button's title: the reason it is blocked, or what it sends.
    std::string title;
    /// The place named in the notice: the location's name or "the location".
    std::string place;
    std::string date;
    double lat = 0;
    double lon = 0;
    std::optional<weather::SunTimes> sun;
    /// Ask the service for the forecast (the day is from yesterday to 16 days ahead).
    bool ask_forecast = false;
    /// More than 16 days ahead.
    bool beyond_horizon = false;
};

SunAndWeatherPlan plan_sun_and_weather(OrderedJson const& production, SceneList const&, std::string_view day_id,
    Environment&);

/// How the forecast request went: not sent or not reached (nothing), or the service's answer.
struct ForecastAnswer {
    int http_status = 0;
    std::string body;
};

struct SunAndWeather {
    OrderedJson production;
    std::string notice;
};

/// Stores the sun times and, from the answer, the weather on the day's sheet, and the notice that says
/// what was found. `reached` is false when a request was due but failed. Nothing when the plan is blocked.
std::optional<SunAndWeather> fill_sun_and_weather(OrderedJson const& production, SceneList const&,
    std::string_view day_id, std::optional<ForecastAnswer> const& answer, weather::Units, Environment&);

}
