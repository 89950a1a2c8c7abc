/*
 * Decides whether a text has the shape of a date, without working out which moment it names. Two
 * readers are tried in turn, one for ISO dates and one for the long forms with month names. Each
 * runs its own cursor from the start, and a text counts only if it is consumed to the end, so
 * trailing characters refuse it.
 */
#include <quillane/text/date_text.h>

#include <array>
#include <cctype>

namespace quillane::text {

namespace {

// Reads the text left to right; every reader consumes what it matched and only then.
class Cursor {
public:
    explicit Cursor(std::string_view text)
        : m_text(text)
    {
    }

    bool done() const { return m_at == m_text.size(); }
    // The zero at the end matches no digit, letter or expected character, so the loops built on
    // this stop there without a bounds check.
    char peek() const { return done() ? '\0' : m_text[m_at]; }

    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++m_at;
        return true;
    }

    // Exactly `count` digits, as a number.
    bool digits(std::size_t count, int& value)
    {
        if (m_at + count > m_text.size())
            return false;
        // Collected aside, so that a failed read leaves both the position and the caller's value
        // untouched.
        int result = 0;
        for (std::size_t i = 0; i < count; ++i) {
            char c = m_text[m_at + i];
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
            result = result * 10 + (c - '0');
        }
        m_at += count;
        value = result;
        return true;
    }

    // Up to `most` digits; answers how many were read.
    std::size_t digit_run(std::size_t most, int& value)
    {
        std::size_t count = 0;
        int result = 0;
        // Digits beyond the allowed number stay in the text for the next reader.
        while (count < most && std::isdigit(static_cast<unsigned char>(peek()))) {
            result = result * 10 + (peek() - '0');
            ++m_at;
            ++count;
        }
        value = result;
        return count;
    }

    // Answers an empty view when no letter comes next; callers use that to tell that a number
    // follows.
    std::string_view word()
    {
        std::size_t start = m_at;
        while (std::isalpha(static_cast<unsigned char>(peek())))
            ++m_at;
        return m_text.substr(start, m_at - start);
    }

    void skip_blanks()
    {
        while (peek() == ' ')
            ++m_at;
    }

    std::string_view rest() const { return m_text.substr(m_at); }
    void finish() { m_at = m_text.size(); }

private:
    // Only a view: the text must outlive the cursor and the words taken from it.
    std::string_view m_text;
    std::size_t m_at = 0;
};

bool in_range(int value, int least, int most)
{
    return value >= least && value <= most;
}

// hh:mm, then optionally :ss and a fraction of a second.
bool clock_time(Cursor& cursor, bool fraction_allowed)
{
    int hours = 0, minutes = 0, seconds = 0;
    if (!cursor.digits(2, hours) || !cursor.take(':') || !cursor.digits(2, minutes))
        return false;
    if (cursor.take(':')) {
        if (!cursor.digits(2, seconds))
            return false;
        if (fraction_allowed && cursor.take('.')) {
            int ignored = 0;
            // The fraction is checked for digits but its value is not used. Nine digits still fit
            // in an int; a tenth is left over and makes the final check fail.
            if (cursor.digit_run(9, ignored) == 0)
                return false;
        }
    }
    // Hour 24 is accepted only as the end of a day, with zero minutes and seconds.
    if (hours == 24)
        return minutes == 0 && seconds == 0;
    return in_range(hours, 0, 23) && in_range(minutes, 0, 59) && in_range(seconds, 0, 59);
}

// "+hh:mm" or "-hh:mm" (ISO), or "+hhmm" (the web's long form).
bool offset(Cursor& cursor, bool colon)
{
    if (!cursor.take('+') && !cursor.take('-'))
        return false;
    int hours = 0, minutes = 0;
    // The colon is either required or not expected, so "+0100" fails in an ISO date and "+01:00"
    // fails in the long form.
    if (!cursor.digits(2, hours) || (colon && !cursor.take(':')) || !cursor.digits(2, minutes))
        return false;
    return in_range(hours, 0, 23) && in_range(minutes, 0, 59);
}

bool iso_date(std::string_view text)
{
    Cursor cursor(text);
    int year = 0, month = 1, day = 1;
    // A signed year must have six digits, as in "+002026"; an unsigned one has four.
    if (cursor.take('+') || cursor.take('-')) {
        if (!cursor.digits(6, year))
            return false;
    } else if (!cursor.digits(4, year)) {
        return false;
    }
    // Month and day are optional, so "2026" and "2026-01" both count. The day is checked against
    // 31 whatever the month, so "2026-02-31" passes.
    if (cursor.take('-')) {
        if (!cursor.digits(2, month) || !in_range(month, 1, 12))
            return false;
        if (cursor.take('-') && (!cursor.digits(2, day) || !in_range(day, 1, 31)))
            return false;
    }
    if (cursor.done())
        return true;
    if (!cursor.take('T') && !cursor.take('t') && !cursor.take(' '))
        return false;
    if (!clock_time(cursor, true))
        return false;
    if (cursor.take('Z') || cursor.take('z'))
        return cursor.done();
    // A time without a zone is enough.
    if (cursor.done())
        return true;
    return offset(cursor, true) && cursor.done();
}

// Only the first three letters are compared, in any case, so "January" matches as well as "jan".
bool is_month(std::string_view word)
{
    static constexpr std::array<std::string_view, 12> months { "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug",
        "sep", "oct", "nov", "dec" };
    if (word.size() < 3)
        return false;
    for (auto month : months) {
        bool same = true;
        for (std::size_t i = 0; i < 3; ++i)
            same = same && std::tolower(static_cast<unsigned char>(word[i])) == month[i];
        if (same)
            return true;
    }
    return false;
}

// "Mon, 05 Jan 2026 09:30:00 GMT" and "Mon Jan 05 2026 09:30:00 GMT+0100 (zone name)".
bool long_date(std::string_view text)
{
    Cursor cursor(text);
    std::string_view first = cursor.word();
    // A first word that is no month is taken for a weekday and skipped without checking its name.
    // The next word is then a month, or is empty when the day number comes first.
    if (!first.empty() && !is_month(first)) {
        cursor.take(',');
        cursor.skip_blanks();
        first = cursor.word();
    }
    int day = 0, year = 0;
    // Month before day, as in "May 5, 2026"; the comma is optional, so the result of taking it is
    // ignored.
    if (is_month(first)) {
        cursor.skip_blanks();
        if (cursor.digit_run(2, day) == 0)
            return false;
        cursor.take(',');
    } else {
        // A word still waiting here is neither a weekday in its place nor a month, so "Foo Bar 05"
        // is refused.
        if (!first.empty() || cursor.digit_run(2, day) == 0)
            return false;
        cursor.skip_blanks();
        if (!is_month(cursor.word()))
            return false;
    }
    cursor.skip_blanks();
    if (!in_range(day, 1, 31) || !cursor.digits(4, year))
        return false;
    cursor.skip_blanks();
    // The time may be left out, but once anything follows the year it must be a valid one.
    if (cursor.done())
        return true;
    if (!clock_time(cursor, false))
        return false;
    cursor.skip_blanks();
    // In "GMT+0100" the word stops at the sign, leaving the offset to be read next.
    std::string_view zone = cursor.word();
    if (!zone.empty() && zone != "GMT" && zone != "UTC" && zone != "Z")
        return false;
    if (cursor.peek() == '+' || cursor.peek() == '-') {
        if (!offset(cursor, false))
            return false;
    }
    cursor.skip_blanks();
    if (cursor.take('(')) {
        std::string_view rest = cursor.rest();
        // The zone name must run to the end of the text and hold no further parentheses.
        if (rest.empty() || rest.back() != ')' || rest.substr(0, rest.size() - 1).find_first_of("()") != std::string_view::npos)
            return false;
        cursor.finish();
    }
    return cursor.done();
}

}

bool parses_as_date(std::string_view text)
{
    return iso_date(text) || long_date(text);
}

}
