#include <quillane/text/calendar_date.h>

#include <array>

namespace quillane::text {

namespace {

bool leap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month)
{
    static constexpr std::array<int, 12> days { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && leap(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// 0 for Sunday: Sakamoto's method, on the proleptic Gregorian calendar.
int weekday(CalendarDate date)
{
    static constexpr std::array<int, 12> offsets { 0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4 };
    int year = date.month < 3 ? date.year - 1 : date.year;
    return (year + year / 4 - year / 100 + year / 400 + offsets[static_cast<std::size_t>(date.month - 1)] + date.day) % 7;
}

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
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > days_in_month(date.year, date.month))
        return std::nullopt;
    return date;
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
