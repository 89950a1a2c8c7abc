/*
 * Reads clock times, moves them by minutes and prints them, counting in minutes since midnight.
 * Shifting keeps the style it found, 24-hour or AM/PM, and wraps around midnight; text that is not
 * a clock time comes back unchanged. Two stricter readers accept 24-hour times only and answer the
 * minute of the day.
 */
#include <quillane/text/clock_text.h>

namespace quillane::text {

namespace {

constexpr long long minutes_per_day = 24 * 60;

// C++'s % keeps the sign of the dividend: -30 % 1440 is -30, which would print as a negative hour.
long long wrap_day(long long minutes)
{
    long long wrapped = minutes % minutes_per_day;
    return wrapped < 0 ? wrapped + minutes_per_day : wrapped;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// Holds for 0 to 99 only; callers pass a remainder of 60.
std::string two_digits(long long value)
{
    return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

struct ClockText {
    int hour = 0;
    int minute = 0;
    enum class Style { TwentyFour, Am, Pm } style = Style::TwentyFour;
};

// Accepts one or two hour digits, a colon, two minute digits and an optional am or pm in either
// case, with blanks around and before the suffix.
std::optional<ClockText> read_clock(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && is_blank(text[at]))
        ++at;
    std::size_t end = text.size();
    while (end > at && is_blank(text[end - 1]))
        --end;
    text = text.substr(at, end - at);

    std::size_t digits = 0;
    // Counting up to three digits lets a three-digit hour be noticed and refused.
    while (digits < text.size() && digits < 3 && is_digit(text[digits]))
        ++digits;
    if (digits < 1 || digits > 2 || text.size() < digits + 3 || text[digits] != ':' || !is_digit(text[digits + 1])
        || !is_digit(text[digits + 2]))
        return std::nullopt;
    ClockText clock;
    clock.hour = digits == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
    clock.minute = (text[digits + 1] - '0') * 10 + (text[digits + 2] - '0');
    std::string_view rest = text.substr(digits + 3);
    while (!rest.empty() && is_blank(rest.front()))
        rest.remove_prefix(1);
    if (!rest.empty()) {
        if (rest.size() != 2 || (rest[1] != 'm' && rest[1] != 'M'))
            return std::nullopt;
        if (rest[0] == 'a' || rest[0] == 'A')
            clock.style = ClockText::Style::Am;
        else if (rest[0] == 'p' || rest[0] == 'P')
            clock.style = ClockText::Style::Pm;
        else
            return std::nullopt;
    }
    // With a suffix the hour may be 0 to 12, so "0:30 am" is read like "12:30 am".
    int hour_limit = clock.style == ClockText::Style::TwentyFour ? 23 : 12;
    if (clock.hour > hour_limit || clock.minute > 59)
        return std::nullopt;
    return clock;
}

}

std::string twelve_hour_clock(long long minutes_of_day)
{
    long long minutes = wrap_day(minutes_of_day);
    long long hour = minutes / 60;
    // Hours 0 and 12 both show as 12: minute 5 prints "12:05 AM" and minute 725 prints "12:05 PM".
    long long hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return std::to_string(hour12) + ":" + two_digits(minutes % 60) + (hour < 12 ? " AM" : " PM");
}

std::string shift_clock(std::string_view text, long long minutes)
{
    auto clock = read_clock(text);
    if (!clock)
        return std::string(text);
    // Shifts beyond a day only matter modulo a day; reducing first keeps the sum from overflowing.
    long long shift = minutes % minutes_per_day;
    if (clock->style == ClockText::Style::TwentyFour) {
        // "23:50" moved by 20 gives 1450, which wraps to 10 and prints "0:10". The hour is not
        // padded, so even a shift of 0 turns "09:05" into "9:05".
        long long total = wrap_day(clock->hour * 60LL + clock->minute + shift);
        return std::to_string(total / 60) + ":" + two_digits(total % 60);
    }
    // The remainder makes 12 AM hour 0, and adding 12 for PM keeps 12 PM at noon.
    long long hour = clock->hour % 12 + (clock->style == ClockText::Style::Pm ? 12 : 0);
    return twelve_hour_clock(hour * 60 + clock->minute + shift);
}

// Needs exactly five characters, so "9:05" is refused here though the reader below takes it.
std::optional<int> read_twenty_four_hour(std::string_view text)
{
    if (text.size() != 5 || !is_digit(text[0]) || !is_digit(text[1]) || text[2] != ':' || !is_digit(text[3])
        || !is_digit(text[4]))
        return std::nullopt;
    int hour = (text[0] - '0') * 10 + (text[1] - '0');
    int minute = (text[3] - '0') * 10 + (text[4] - '0');
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

std::optional<int> clock_minutes(std::string_view text)
{
    std::size_t const colon = text.find(':');
    // A missing colon is also caught here, since its position is then neither 1 nor 2. The length
    // test makes the indexing below valid.
    if ((colon != 1 && colon != 2) || text.size() != colon + 3)
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != colon && !is_digit(text[i]))
            return std::nullopt;
    int const hour = colon == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
    int const minute = (text[colon + 1] - '0') * 10 + (text[colon + 2] - '0');
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

}
