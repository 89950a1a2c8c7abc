/*
 * Pins down how clock texts are shifted by minutes, written in twelve-hour form and read from
 * twenty-four-hour form.
 */
#include <quillane/text/clock_text.h>

#include <gtest/gtest.h>

namespace quillane::text {
namespace {

TEST(ClockTextTest, shift_keeps_the_style_and_wraps_into_one_day)
{
    struct Case {
        char const* text;
        long long minutes;
        char const* expected;
    };
    // The style survives but the spelling is tidied: "6:45am" comes back with a blank and
    // capitals, " 9:05 " without its blanks. Shifts of several days wrap too: 420 - 4380 is -3960
    // minutes, and three days added give 360, "6:00 AM".
    Case const cases[] {
        { "7:00 AM", 60, "8:00 AM" },
        { "11:30 pm", 60, "12:30 AM" },
        { "23:15", 60, "0:15" },
        { "0:30", -60, "23:30" },
        { "12:10 AM", -20, "11:50 PM" },
        { "12:00 PM", 0, "12:00 PM" },
        { "6:45am", 30, "7:15 AM" },
        { " 9:05 ", 10, "9:15" },
        { "7:00 AM", -3 * 1440 - 60, "6:00 AM" },
        // Not clock texts: returned as they are.
        { "After lunch", 60, "After lunch" },
        { "7:75", 60, "7:75" },
        { "24:00", 60, "24:00" },
        { "13:00 PM", 60, "13:00 PM" },
        { "7:00 AMX", 60, "7:00 AMX" },
        { "123:00", 60, "123:00" },
        { "", 60, "" },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(shift_clock(row.text, row.minutes), row.expected);
    }
}

TEST(ClockTextTest, twelve_hour_clock_writes_noon_and_midnight_as_twelve)
{
    EXPECT_EQ(twelve_hour_clock(0), "12:00 AM");
    EXPECT_EQ(twelve_hour_clock(12 * 60), "12:00 PM");
    EXPECT_EQ(twelve_hour_clock(20 * 60 + 25), "8:25 PM");
    // Minutes before midnight count back from the day's end: -30 is 1410, or 23:30.
    EXPECT_EQ(twelve_hour_clock(-30), "11:30 PM");
    EXPECT_EQ(read_twenty_four_hour("06:22"), 382);
    EXPECT_EQ(read_twenty_four_hour("24:00"), std::nullopt);
}

}
}
