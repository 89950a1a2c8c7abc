/*
 * Checks which texts count as dates, from ISO forms to the long forms browsers write, and which
 * near misses don't.
 */
#include <quillane/text/date_text.h>

#include <gtest/gtest.h>

namespace quillane::text {
namespace {

TEST(DateTextTest, iso_dates_and_the_webs_long_forms_parse)
{
    // "24:00" passes as the end of a day, though 24:30 is refused below; a year of more than four
    // digits carries a sign and six digits.
    for (char const* text : { "2026-01-05T09:30:00.000Z", "2026-01-05T09:30:00Z", "2026-01-05T09:30Z", "2026-01-05T09:30",
             "2026-01-05 09:30:00", "2026-01-05T09:30:00.123456+02:00", "2026-01-05T24:00", "2026-01-05", "2026-01", "2026",
             "+012026-01-05T00:00:00.000Z", "Mon, 05 Jan 2026 09:30:00 GMT",
             "Mon Jan 05 2026 09:30:00 GMT+0100 (Central European Standard Time)", "Jan 5, 2026", "5 January 2026" }) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(parses_as_date(text));
    }
}

TEST(DateTextTest, other_text_does_not)
{
    // Most of these break one detail of a form accepted above: a range, a missing zero, a cut-off
    // offset or an unclosed parenthesis.
    for (char const* text : { "", "yesterday", "2026-13-01", "2026-01-32", "2026-01-05T25:00", "2026-01-05T24:30",
             "2026-01-05T09:60", "2026-01-05T09:30:00+2", "26-01-05", "2026-1-5", "2026-01-05T", "2026-01-05X09:30",
             "Mon, 05 Foo 2026", "Jan 2026", "Mon Jan 05 2026 09:30:00 GMT+0100 (unclosed" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parses_as_date(text));
    }
}

}
}
