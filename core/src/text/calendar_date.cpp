/*
 * Reads dates written strictly as yyyy-mm-dd, moves them by a number of days, and finds or prints
 * their weekday. Everything goes through the parser first, so the arithmetic sees only real
 * calendar days. Unreadable text gives no value, except in the short form, which hands it back
 * unchanged.
 */
#include <quillane/text/calendar_date.h>

#include <array>
#include <cstdio>

namespace quillane::text {

namespace {

bool leap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be 1 to 12, since it indexes the table.
int days_in_month(int year, int month)
{
    static constexpr std::array<int, 12> days { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && leap(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// 0 for Sunday: Sakamoto's method, on the proleptic Gregorian calendar.
int weekday(CalendarDate date)
{
    static constexpr std::array<int, 12> offsets { 0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4 };
    // January and February count with the year before, so a leap day affects only the dates after
    // it. For 2024-03-01 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 is 5, Friday.
    int year = date.month < 3 ? date.year - 1 : date.year;
    return (year + year / 4 - year / 100 + year / 400 + offsets[static_cast<std::size_t>(date.month - 1)] + date.day) % 7;
}

// Does no bounds check of its own; the parser tests the length first.
bool digits(std::string_view text, std::size_t from, std::size_t count, int& out)
{
    out = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}

std::optional<CalendarDate> parse_calendar_date(std::string_view text)
{
    CalendarDate date;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digits(text, 0, 4, date.year)
        || !digits(text, 5, 2, date.month) || !digits(text, 8, 2, date.day))
        return std::nullopt;
    // The month is tested before the day because looking up the month's length relies on it.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > days_in_month(date.year, date.month))
        return std::nullopt;
    return date;
}

std::optional<std::string> add_days(std::string_view text, int days)
{
    auto date = parse_calendar_date(text);
    if (!date)
        return std::nullopt;
    // Days since 1970-01-01 and back (Howard Hinnant's civil calendar algorithms).
    long year = date->month <= 2 ? date->year - 1 : date->year;
    // Division truncates toward zero, so negative years are shifted first to round down: January
    // of year 0 counts as year -1, which is era -1 and year 399 of it.
    long era = (year >= 0 ? year : year - 399) / 400;
    long year_of_era = year - era * 400;
    // Years start in March here, which puts the leap day last. For 2024-02-28 this is day 364 of
    // year 2023; two days on is day 0 of year 2024, so the result is 2024-03-01.
    long day_of_year = (153 * (date->month + (date->month > 2 ? -3 : 9)) + 2) / 5 + date->day - 1;
    long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    long serial = era * 146097 + day_of_era - 719468 + days;

    serial += 719468;
    era = (serial >= 0 ? serial : serial - 146096) / 146097;
    day_of_era = serial - era * 146097;
    // The corrections take out leap days, so that the last day of a leap year is not counted into
    // the next one.
    year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    long month_index = (5 * day_of_year + 2) / 153;
    long day = day_of_year - (153 * month_index + 2) / 5 + 1;
    long month = month_index < 10 ? month_index + 3 : month_index - 9;
    year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
    // Only four-digit years can be read back, and they fill the buffer exactly: ten characters and
    // the terminator.
    if (year < 0 || year > 9999)
        return std::nullopt;
    char out[11];
    std::snprintf(out, sizeof out, "%04ld-%02ld-%02ld", year, month, day);
    return std::string(out);
}

std::optional<int> day_of_week(std::string_view text)
{
    auto date = parse_calendar_date(text);
    return date ? std::optional<int>(weekday(*date)) : std::nullopt;
}

std::string short_date(std::string_view text)
{
    static constexpr std::array<std::string_view, 7> weekdays { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    static constexpr std::array<std::string_view, 12> months { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug",
        "Sep", "Oct", "Nov", "Dec" };
    auto date = parse_calendar_date(text);
    if (!date)
        return std::string(text);
    return std::string(weekdays[static_cast<std::size_t>(weekday(*date))]) + ", "
        + std::string(months[static_cast<std::size_t>(date->month - 1)]) + " " + std::to_string(date->day);
}

}
