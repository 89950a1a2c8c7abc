/*
 * Turns a count of milliseconds from 1970 into UTC text such as "1970-01-01T00:00:00.000Z". The
 * count is split by floor division into whole days and the time within the day; the days become a
 * calendar date, the rest the clock fields.
 */
#include <quillane/text/iso_time.h>

#include <cstdio>

namespace quillane::text {

namespace {

// Howard Hinnant's days-to-civil: the proleptic Gregorian date of a day count from 1970-01-01.
void civil_from_days(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day)
{
    // Counts from 0000-03-01 instead, so that a leap day is the last day of its year. Day 0
    // becomes 719468: era 4, year 369 of it, day 306, which comes out as 1 January 1970.
    days += 719'468;
    std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    auto day_of_era = static_cast<unsigned>(days - era * 146'097);
    unsigned year_of_era = (day_of_era - day_of_era / 1'460 + day_of_era / 36'524 - day_of_era / 146'096) / 365;
    unsigned day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    unsigned month_index = (5 * day_of_year + 2) / 153;
    day = day_of_year - (153 * month_index + 2) / 5 + 1;
    month = month_index < 10 ? month_index + 3 : month_index - 9;
    year = static_cast<std::int64_t>(year_of_era) + era * 400 + (month <= 2 ? 1 : 0);
}

std::int64_t floor_div(std::int64_t value, std::int64_t by)
{
    std::int64_t quotient = value / by;
    return (value % by != 0 && (value < 0) != (by < 0)) ? quotient - 1 : quotient;
}

}

std::string iso_time(std::int64_t milliseconds)
{
    // Rounding down keeps in_day from 0 to 86399999 before 1970 too: -1 gives day -1 and
    // 23:59:59.999, where plain division would leave a negative time.
    std::int64_t days = floor_div(milliseconds, 86'400'000);
    std::int64_t in_day = milliseconds - days * 86'400'000;
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    civil_from_days(days, year, month, day);
    char out[64];
    std::snprintf(out, sizeof out, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ", static_cast<long long>(year), month,
        day, static_cast<long long>(in_day / 3'600'000), static_cast<long long>(in_day / 60'000 % 60),
        static_cast<long long>(in_day / 1'000 % 60), static_cast<long long>(in_day % 1'000));
    return out;
}

}
