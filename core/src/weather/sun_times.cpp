/*
 * Works out sunrise and sunset as local clock texts for a date and a position. The date becomes a
 * day count, the day count gives the sun's declination and the equation of time, and these give
 * solar noon and half the day's length in UTC minutes. The zone's offset at local noon then shifts
 * both times to local clock time. Only that offset comes from the environment; the rest is plain
 * arithmetic.
 */
#include <quillane/local_zone.h>
#include <quillane/text/calendar_date.h>
#include <quillane/text/clock_text.h>
#include <quillane/weather/sun_times.h>

#include <cmath>
#include <numbers>

namespace quillane::weather {

namespace {

constexpr double degrees_per_radian = 180.0 / std::numbers::pi;
constexpr std::int64_t milliseconds_per_day = 86'400'000;

double radians(double degrees)
{
    return degrees / degrees_per_radian;
}

double degrees(double radians)
{
    return radians * degrees_per_radian;
}

// Days from 1970-01-01 to the date (Howard Hinnant's days_from_civil).
std::int64_t days_from_epoch(text::CalendarDate date)
{
    // The year is counted from March, which puts the leap day at its end. 1970-01-01 thus falls in
    // year 1969, era 4, year of era 369, day of year 306, and the sum below comes to 0.
    std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);
    // Division rounds towards zero, so negative years are shifted first: year -1 gives era -1 and
    // year of era 399.
    std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    std::int64_t year_of_era = year - era * 400;
    std::int64_t day_of_year = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

struct Sun {
    double declination_degrees = 0;
    double equation_of_time_minutes = 0;
};

// NOAA's solar calculation (the published spreadsheet), at the given Julian centuries from J2000.0.
Sun sun_at(double centuries)
{
    double const t = centuries;
    double mean_longitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    double mean_anomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    double m = radians(mean_anomaly);
    double centre = std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) + std::sin(2 * m) * (0.019993 - 0.000101 * t)
        + std::sin(3 * m) * 0.000289;
    double true_longitude = mean_longitude + centre;
    double omega = radians(125.04 - 1934.136 * t);
    double apparent_longitude = true_longitude - 0.00569 - 0.00478 * std::sin(omega);
    double mean_obliquity = 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    double obliquity = radians(mean_obliquity + 0.00256 * std::cos(omega));
    double declination = std::asin(std::sin(obliquity) * std::sin(radians(apparent_longitude)));
    double y = std::pow(std::tan(obliquity / 2), 2);
    double l0 = radians(mean_longitude);
    double equation = y * std::sin(2 * l0) - 2 * eccentricity * std::sin(m)
        + 4 * eccentricity * y * std::sin(m) * std::cos(2 * l0) - 0.5 * y * y * std::sin(4 * l0)
        - 1.25 * eccentricity * eccentricity * std::sin(2 * m);
    // The sky turns one degree in four minutes, which makes the angle minutes.
    return { degrees(declination), 4 * degrees(equation) };
}

}

std::optional<std::int64_t> local_noon(std::string_view date, Environment& environment)
{
    auto calendar = text::parse_calendar_date(date);
    if (!calendar)
        return std::nullopt;
    std::int64_t utc_noon = days_from_epoch(*calendar) * milliseconds_per_day + milliseconds_per_day / 2;
    // The offset at noon UTC is right except on the rare day a zone changes between the two noons;
    // asking again at the first guess settles it.
    int guess = utc_offset_minutes(environment, utc_noon);
    int offset = utc_offset_minutes(environment, utc_noon - guess * 60'000LL);
    // A zone 120 minutes ahead of UTC has its noon at 10:00 UTC, so the offset is subtracted.
    return utc_noon - offset * 60'000LL;
}

std::optional<SunTimes> sun_times(std::string_view date, double latitude, double longitude, Environment& environment)
{
    auto calendar = text::parse_calendar_date(date);
    if (!calendar || !std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) > 90
        || std::abs(longitude) > 180)
        return std::nullopt;
    // Julian day 2440587.5 is the epoch's midnight; the equations are taken at 12:00 UTC of the date.
    double julian_day = 2440587.5 + static_cast<double>(days_from_epoch(*calendar)) + 0.5;
    // Centuries of 36525 days from J2000.0: 2000-01-01 is day 10957, which gives Julian day
    // 2451545.0 and so 0 here.
    Sun sun = sun_at((julian_day - 2451545.0) / 36525.0);

    double lat = radians(latitude);
    double decl = radians(sun.declination_degrees);
    // The hour angle at which the sun's centre stands 90.833 degrees from the zenith, slightly
    // below the horizon.
    double cos_hour_angle = std::cos(radians(90.833)) / (std::cos(lat) * std::cos(decl)) - std::tan(lat) * std::tan(decl);
    // Below -1 the sun stays up all day and above 1 it does not rise, so there are no times to
    // give and acos would have no answer.
    if (!std::isfinite(cos_hour_angle) || cos_hour_angle < -1 || cos_hour_angle > 1)
        return std::nullopt;
    double hour_angle = degrees(std::acos(cos_hour_angle));
    // In UTC minutes, with east positive: at 15 degrees east solar noon comes 60 minutes before
    // that of longitude 0.
    double solar_noon = 720 - 4 * longitude - sun.equation_of_time_minutes;

    // The date has already parsed above, so local_noon has a value to dereference.
    auto noon = local_noon(date, environment);
    int offset = utc_offset_minutes(environment, *noon);
    auto clock = [&](double utc_minutes) {
        return text::twelve_hour_clock(std::llround(utc_minutes + offset));
    };
    // With solar noon at 720, an hour angle of 90 and an offset of 60, the two minute counts are
    // 420 and 1140, or 7:00 in the morning and 7:00 in the evening.
    return SunTimes { clock(solar_noon - 4 * hour_angle), clock(solar_noon + 4 * hour_angle) };
}

}
