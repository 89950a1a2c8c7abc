#pragma once

#include <optional>
#include <string>
#include <string_view>

// Calendar dates ("2026-01-05"): a day without a time zone. Texts are built from the date itself, never
// from an instant, so a date reads the same in every zone.
namespace quillane::text {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

/// The date of a "YYYY-MM-DD" text naming a day that exists (no February 30), or nothing.
std::optional<CalendarDate> parse_calendar_date(std::string_view text);

/// The date `days` calendar days later, as "YYYY-MM-DD"; nothing when `date` is not a calendar date.
std::optional<std::string> add_days(std::string_view date, int days);

/// 0 for Sunday to 6 for Saturday; nothing when `date` is not a calendar date.
std::optional<int> day_of_week(std::string_view date);

/// "Mon, Jan 5": the short weekday, short month and day number of United States English. A text that is
/// not a calendar date is returned as it is.
std::string short_date(std::string_view text);

}
