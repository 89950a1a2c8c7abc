/*
 * Tests sun times, forecasts, place search and the check of server origins without any network:
 * URLs are compared as text, and answers are passed in as a status and a body. Sun times depend on
 * the computer's UTC offset, so the tests supply it either through an environment with a fixed
 * offset or by changing the process's TZ variable for one scope. Clock texts are turned into
 * minutes of the day where a test needs a tolerance or a difference.
 */
#include "support/fixed_environment.h"

#include "local_environment.h"
#include <quillane/weather/forecast.h>
#include <quillane/weather/origin.h>
#include <quillane/weather/places.h>
#include <quillane/weather/sun_times.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace quillane::weather {
namespace {

// Reads a twelve-hour text such as "8:25 PM" as 20 * 60 + 25 = 1225. The remainder by 12 makes
// "12:25 AM" 25 and "12:25 PM" 745. Text without a colon and digits makes std::stoi throw.
int minutes_of(std::string const& clock)
{
    int hour = std::stoi(clock.substr(0, clock.find(':')));
    int minute = std::stoi(clock.substr(clock.find(':') + 1, 2));
    bool pm = clock.ends_with("PM");
    return (hour % 12 + (pm ? 12 : 0)) * 60 + minute;
}

// A fixed world on a computer whose clock is some minutes off UTC.
class ZonedEnvironment final : public Environment, public LocalZone {
public:
    // The offset is what local time adds to UTC, so places west of Greenwich are negative: -300 is
    // five hours behind.
    explicit ZonedEnvironment(int offset_minutes)
        : m_offset(offset_minutes)
    {
    }
    std::int64_t now_milliseconds() override { return m_fixed.now_milliseconds(); }
    void fill_random(std::span<std::uint8_t> out) override { m_fixed.fill_random(out); }
    Bytes deflate(std::span<const std::uint8_t> data) override { return m_fixed.deflate(data); }
    std::optional<Bytes> inflate(std::span<const std::uint8_t> data, std::size_t max_bytes) override
    {
        return m_fixed.inflate(data, max_bytes);
    }
    // The moment asked about is ignored, so this zone has no daylight saving.
    int utc_offset_minutes(std::int64_t) override { return m_offset; }

private:
    testing::FixedEnvironment m_fixed;
    int m_offset;
};

// Sets the process's zone for one test, as the computer's own clock would be.
class ZoneScope {
public:
    explicit ZoneScope(char const* zone)
    {
        // The old value is copied because the pointer from getenv may no longer be valid once
        // setenv has changed the variable.
        if (char const* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value; the destructor does the same after putting
        // the old one back.
        tzset();
    }
    ~ZoneScope()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, in which case the destructor removes the variable rather
    // than leaving it as an empty text.
    std::optional<std::string> m_old;
};

TEST(SunTimesTest, houston_at_midsummer_on_a_computer_in_chicago_time)
{
    // Declared before the environment, so the zone is in force for the whole test and is restored
    // last.
    ZoneScope zone("America/Chicago");
    LocalEnvironment environment;
    auto sun = sun_times("2026-06-21", 29.7604, -95.3698, environment);
    ASSERT_TRUE(sun);
    // One minute of tolerance leaves room for rounding in the computed time.
    EXPECT_NEAR(minutes_of(sun->sunrise), 6 * 60 + 22, 1) << sun->sunrise;
    EXPECT_NEAR(minutes_of(sun->sunset), 20 * 60 + 25, 1) << sun->sunset;
    EXPECT_TRUE(sun->sunrise.ends_with(" AM"));
    EXPECT_TRUE(sun->sunset.ends_with(" PM"));
}

TEST(SunTimesTest, the_offset_is_the_computers_not_the_places)
{
    testing::FixedEnvironment utc_computer;
    ZonedEnvironment chicago_computer(-300);
    auto utc = sun_times("2026-06-21", 29.7604, -95.3698, utc_computer);
    auto chicago = sun_times("2026-06-21", 29.7604, -95.3698, chicago_computer);
    ASSERT_TRUE(utc && chicago);
    // Adding a day before the remainder keeps the difference positive even if one of the two times
    // falls past midnight. Here it is 11:22 less 6:22, or 300 minutes.
    EXPECT_EQ((minutes_of(utc->sunrise) - minutes_of(chicago->sunrise) + 1440) % 1440, 300);
}

TEST(SunTimesTest, polar_day_bad_dates_and_coordinates_give_nothing)
{
    testing::FixedEnvironment environment;
    EXPECT_FALSE(sun_times("2026-06-21", 69.6492, 18.9553, environment)); // Tromsø, midnight sun
    EXPECT_FALSE(sun_times("2026-12-21", 78.2232, 15.6267, environment)); // Longyearbyen, polar night
    // The right form isn't enough: a day the month doesn't have is refused too.
    EXPECT_FALSE(sun_times("2026-02-30", 29.76, -95.37, environment));
    EXPECT_FALSE(sun_times("21/06/2026", 29.76, -95.37, environment));
    // Latitude must lie within 90 degrees and longitude within 180, and NaN is no coordinate.
    EXPECT_FALSE(sun_times("2026-06-21", 91, 0, environment));
    EXPECT_FALSE(sun_times("2026-06-21", 0, -180.5, environment));
    EXPECT_FALSE(sun_times("2026-06-21", std::nan(""), 0, environment));
    EXPECT_TRUE(sun_times("2026-12-21", 69.6492, 18.9553, environment) == std::nullopt);
}

TEST(ForecastTest, units_follow_the_interface_language)
{
    struct Case {
        char const* tag;
        Units units;
    };
    // Case doesn't matter, and an empty tag means US units. "en" without a region is metric, while
    // "my" needs none. "en-USX" shows that the region is compared whole, not by its beginning.
    Case const cases[] { { "", Units::Us }, { "en-US", Units::Us }, { "EN-us", Units::Us }, { "en-LR", Units::Us },
        { "en-MM", Units::Us }, { "my", Units::Us }, { "my-MM", Units::Us }, { "en-GB", Units::Metric },
        { "en", Units::Metric }, { "de-DE", Units::Metric }, { "en-USX", Units::Metric } };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.tag);
        EXPECT_EQ(units_for(row.tag), row.units);
    }
}

TEST(ForecastTest, request_carries_only_the_place_the_date_and_the_units)
{
    // Coordinates are cut to four decimals, so 29.76042 is sent as 29.7604, and the commas between
    // the daily fields are encoded. Start and end are the same date, which asks for a single day.
    EXPECT_EQ(forecast_url("https://api.open-meteo.com", 29.76042, -95.3698, "2026-06-21", Units::Us),
        "https://api.open-meteo.com/v1/forecast?latitude=29.7604&longitude=-95.3698"
        "&daily=weather_code%2Ctemperature_2m_max%2Ctemperature_2m_min%2Cprecipitation_probability_max"
        "%2Cwind_speed_10m_max%2Csunrise%2Csunset&timezone=auto&start_date=2026-06-21&end_date=2026-06-21"
        "&temperature_unit=fahrenheit&wind_speed_unit=mph");
    auto metric = forecast_url("http://127.0.0.1:4000", 51.5, -0.00001, "2026-06-21", Units::Metric);
    ASSERT_TRUE(metric);
    // -0.00001 rounds to zero and must not keep its minus sign.
    EXPECT_NE(metric->find("longitude=0.0000&"), std::string::npos);
    EXPECT_NE(metric->find("temperature_unit=celsius&wind_speed_unit=kmh"), std::string::npos);
    // The month lacks its leading zero, so no URL is made.
    EXPECT_FALSE(forecast_url("https://x.test", 0, 0, "2026-6-21", Units::Us));
}

TEST(ForecastTest, reads_the_first_day_and_writes_the_weather_line)
{
    std::string body = R"({"daily":{"time":["2026-06-21"],"weather_code":[2],"temperature_2m_max":[68.4],
        "temperature_2m_min":[53.5],"precipitation_probability_max":[20],"wind_speed_10m_max":[8.6],
        "sunrise":["2026-06-21T06:22"],"sunset":["2026-06-21T20:25"]}})";
    auto forecast = read_forecast(200, body, Units::Us);
    ASSERT_TRUE(forecast);
    // Numbers are rounded to whole ones: 68.4 to 68, 53.5 to 54 and 8.6 to 9.
    EXPECT_EQ(weather_line(*forecast), "Partly cloudy, 68\xC2\xB0" "F / 54\xC2\xB0" "F, 20% rain, wind 9 mph");
    EXPECT_EQ(forecast->sunrise, "6:22 AM");
    EXPECT_EQ(forecast->sunset, "8:25 PM");

    auto cold = read_forecast(200,
        R"({"daily":{"time":["2026-01-05"],"weather_code":[1234],"temperature_2m_max":[-0.4],"temperature_2m_min":[-0.5]}})",
        Units::Metric);
    ASSERT_TRUE(cold);
    // An unknown code reads as "Mixed", rain and wind are left out when the answer lacks them, and
    // -0.4 and -0.5 both come out as 0 without a sign.
    EXPECT_EQ(weather_line(*cold), "Mixed, 0\xC2\xB0" "C / 0\xC2\xB0" "C");
    EXPECT_FALSE(cold->sunrise);
}

TEST(ForecastTest, unusable_answers_give_nothing)
{
    // The smallest usable answer: a day and both temperatures. The cases below each spoil one
    // thing about it, such as an empty day list or a temperature that is null or a string.
    std::string good = R"({"daily":{"time":["d"],"temperature_2m_max":[1],"temperature_2m_min":[0]}})";
    EXPECT_TRUE(read_forecast(200, good, Units::Us));
    EXPECT_FALSE(read_forecast(500, good, Units::Us));
    EXPECT_FALSE(read_forecast(200, "{\"daily\":", Units::Us));
    EXPECT_FALSE(read_forecast(200, R"({"daily":{"time":[],"temperature_2m_max":[1],"temperature_2m_min":[0]}})", Units::Us));
    EXPECT_FALSE(read_forecast(200, R"({"daily":{"time":["d"],"temperature_2m_max":[null],"temperature_2m_min":[0]}})", Units::Us));
    EXPECT_FALSE(read_forecast(200, R"({"daily":{"time":["d"],"temperature_2m_max":["1"],"temperature_2m_min":[0]}})", Units::Us));
    EXPECT_FALSE(read_forecast(200, R"({"nothing":1})", Units::Us));
    // The closing brace is taken off and put back after the padding, so this is still valid JSON
    // and only its size can be the reason for refusing it.
    std::string huge = good.substr(0, good.size() - 1) + ",\"pad\":\"" + std::string(max_answer_bytes, 'x') + "\"}";
    EXPECT_FALSE(read_forecast(200, huge, Units::Us));
}

TEST(ForecastTest, weather_codes_read_as_summaries)
{
    EXPECT_EQ(weather_summary(0), "Clear");
    EXPECT_EQ(weather_summary(48), "Fog");
    EXPECT_EQ(weather_summary(67), "Heavy rain");
    EXPECT_EQ(weather_summary(86), "Snow showers");
    EXPECT_EQ(weather_summary(99), "Thunderstorms with hail");
    // 4 lies between known codes but has no summary of its own, so it reads the same as a missing
    // code.
    EXPECT_EQ(weather_summary(4), "Mixed");
    EXPECT_EQ(weather_summary(std::nullopt), "Mixed");
}

TEST(PlacesTest, the_typed_name_is_one_encoded_value)
{
    // The blanks around the name go, and its "&" and "=" are encoded, so the typed count can't
    // become a parameter of its own. Only the language part of the tag is sent, with "en" for an
    // empty one.
    EXPECT_EQ(places_url("https://geocoding-api.open-meteo.com", "  Paris&count=100 ", "fr-FR"),
        "https://geocoding-api.open-meteo.com/v1/search?name=Paris%26count%3D100&count=6&language=fr&format=json");
    EXPECT_EQ(places_url("https://g.test", "S\xC3\xA3o Paulo", ""), "https://g.test/v1/search?name=S%C3%A3o%20Paulo&count=6&language=en&format=json");
    // A single letter is left after trimming, too little to search for.
    EXPECT_FALSE(places_url("https://g.test", " H ", "en-US"));
    // 99 letters and an emoji: the cut at 100 code units must not split the surrogate pair.
    std::string long_name = std::string(99, 'a') + "\xF0\x9F\x98\x80" + "tail";
    auto url = places_url("https://g.test", long_name, "en");
    ASSERT_TRUE(url);
    // The emoji would take units 100 and 101, so it is dropped whole and 99 letters remain.
    EXPECT_NE(url->find("name=" + std::string(99, 'a') + "&count"), std::string::npos) << *url;
}

TEST(PlacesTest, keeps_six_named_places_with_coordinates)
{
    // The second, third and fourth entries fall away for a latitude given as text, a missing name
    // and a latitude beyond 90. Houston twice and A to D then fill the six places, and E is left
    // over.
    std::string body = R"({"results":[
        {"name":"Houston","latitude":29.76328,"longitude":-95.36327,"admin1":"Texas","country":"United States"},
        {"name":"Houston","latitude":"55.8","longitude":-4.5},
        {"latitude":1,"longitude":2},
        {"name":"Houston","latitude":95,"longitude":2},
        {"name":"Houston","latitude":61.6,"longitude":-149.8,"admin1":7},
        {"name":"A","latitude":1,"longitude":1},{"name":"B","latitude":1,"longitude":1},
        {"name":"C","latitude":1,"longitude":1},{"name":"D","latitude":1,"longitude":1},
        {"name":"E","latitude":1,"longitude":1}]})";
    auto places = read_places(200, body);
    ASSERT_EQ(places.size(), 6u);
    EXPECT_EQ(place_label(places[0]), "Houston, Texas, United States");
    // This is the entry whose admin1 is a number: the field is ignored, but the place is kept.
    EXPECT_EQ(place_label(places[1]), "Houston");
    EXPECT_EQ(places[5].name, "D");
    EXPECT_TRUE(read_places(404, body).empty());
    EXPECT_TRUE(read_places(200, "not json").empty());
    EXPECT_TRUE(read_places(200, "{}").empty());
    auto long_text = read_places(200, R"({"results":[{"name":")" + std::string(500, 'n') + R"(","latitude":1,"longitude":1}]})");
    ASSERT_EQ(long_text.size(), 1u);
    // Long names are shortened to 200 characters rather than refused.
    EXPECT_EQ(long_text[0].name.size(), 200u);
}

TEST(OriginTest, only_https_or_this_computer)
{
    struct Case {
        char const* text;
        char const* origin; // nullptr: refused
    };
    Case const cases[] {
        { "https://api.open-meteo.com", "https://api.open-meteo.com" },
        { "https://API.example.com:8443/", "https://api.example.com:8443" },
        { "http://127.0.0.1:41234", "http://127.0.0.1:41234" },
        { "http://localhost:9", "http://localhost:9" },
        { "http://[::1]:80", "http://[::1]:80" },
        { "http://api.open-meteo.com", nullptr },
        { "http://127.0.0.1.evil.test", nullptr },
        { "http://10.0.0.2:80", nullptr },
        { "ftp://api.example.com", nullptr },
        { "https://user@api.example.com", nullptr },
        { "https://api.example.com/v1", nullptr },
        { "https://api.example.com?x=1", nullptr },
        { "https://", nullptr },
        { "https://a.test:99999x", nullptr },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.text);
        auto checked = checked_origin(row.text);
        // The accepted text is the variant's first alternative; std::get throws if the row was
        // refused instead, which fails the test.
        if (row.origin)
            EXPECT_EQ(std::get<0>(checked), row.origin);
        else
            EXPECT_FALSE(is_origin(checked));
    }
}

}
}
