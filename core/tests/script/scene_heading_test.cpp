/*
 * Checks how parse_heading splits one heading line into a setting, a location and a time of day.
 * Rows of input and expected parts go through check_reading, which parses the text and compares
 * the three results separately. A part that can't be read doesn't hold back the others: "  INT.
 * HALL - DAY" still yields DAY although its setting and location are lost. The last test compares
 * the two word lists with fixed copies, order included.
 */
#include <quillane/script/scene_heading.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillane::script {
namespace {

struct HeadingCase {
    std::string text;
    std::string_view setting;
    std::optional<std::string> location;
    std::optional<std::string> time_of_day;
};

void check_reading(HeadingCase const& row)
{
    // The longest rows run to about 100,000 characters, so a failure message shows just the first
    // 80 bytes.
    SCOPED_TRACE(row.text.size() > 80 ? row.text.substr(0, 80) + "…" : row.text);
    SceneHeadingReading reading = parse_heading(row.text);
    EXPECT_EQ(setting_name(reading.setting), row.setting);
    EXPECT_EQ(reading.location, row.location);
    EXPECT_EQ(reading.time_of_day, row.time_of_day);
}

constexpr auto none = std::nullopt;

TEST(SceneHeadingTest, headings_read_as_setting_location_and_time)
{
    // Location and time come back in upper case, and the mapping may lengthen the text: "straße"
    // turns into "STRASSE". The "EST." row has a prefix that is good enough for a location while
    // the setting stays UNKNOWN.
    HeadingCase const cases[] = {
        { "INT. KITCHEN - NIGHT", "INT", "KITCHEN", "NIGHT" },
        { "int. kitchen - night", "INT", "KITCHEN", "NIGHT" },
        { "EXT. BEACH -- DAY", "EXT", "BEACH", "DAY" },
        { "EXT./INT. CAR - MOVING", "INT/EXT", "CAR", "MOVING" },
        { "INT./EXT. CAR - DAY", "INT/EXT", "CAR", "DAY" },
        { "I/E CAR - DAY", "INT/EXT", "CAR", "DAY" },
        { "I/E. CAR - DAY", "INT/EXT", "CAR", "DAY" },
        { "EST. CITY SKYLINE - DAWN", "UNKNOWN", "CITY SKYLINE", "DAWN" },
        { "EXT MOUNTAIN ROAD - CONTINUOUS", "EXT", "MOUNTAIN ROAD", "CONTINUOUS" },
        { "INT. O'MALLEY'S PUB", "INT", "O'MALLEY'S PUB", none },
        { "INT.\tHALL\t-\tnight", "INT", "HALL", "NIGHT" },
        { "ext. straße - day", "EXT", "STRASSE", "DAY" },
    };
    for (auto const& row : cases)
        check_reading(row);
}

TEST(SceneHeadingTest, the_location_is_the_shortest_text_before_a_separator)
{
    // The location ends at the first separator and the time starts after the last, so "HOUSE -
    // KITCHEN - NIGHT" drops KITCHEN. Nothing after the separator means no time, not an empty one.
    HeadingCase const cases[] = {
        { "INT. HOUSE - KITCHEN - NIGHT", "INT", "HOUSE", "NIGHT" },
        { "INT.   HOUSE    -   DAY   ", "INT", "HOUSE", "DAY" },
        // A hyphen needs white space on both sides to separate; three hyphens never do.
        { "INT. HOUSE-DAY", "INT", "HOUSE-DAY", none },
        { "INT. HOUSE --- DAY", "INT", "HOUSE --- DAY", none },
        { "INT. HOUSE -DAY", "INT", "HOUSE -DAY", none },
        { "INT. ROOM - ", "INT", "ROOM", none },
    };
    for (auto const& row : cases)
        check_reading(row);
}

TEST(SceneHeadingTest, headings_without_a_recognised_prefix_have_no_location)
{
    HeadingCase const cases[] = {
        { "SCENE 1", "UNKNOWN", none, none },
        // The combined prefix yields a location only with both periods.
        { "INT/EXT HOUSE - DAY", "INT/EXT", none, "DAY" },
        { "EXT/INT HOUSE - DAY", "INT/EXT", none, "DAY" },
        // Only the start is tested for the setting, but the location needs a whole prefix.
        { "INTERIOR HOUSE - DAY", "INT", none, "DAY" },
        { "INT.HOUSE", "INT", none, none },
        { "INT.", "INT", none, none },
        { "INT.    ", "INT", none, none },
        { "  INT. HALL - DAY", "UNKNOWN", none, "DAY" },
        { "", "UNKNOWN", none, none },
    };
    for (auto const& row : cases)
        check_reading(row);
}

TEST(SceneHeadingTest, long_headings_read_correctly)
{
    std::string blanks(100'000, ' ');
    std::string separators;
    for (int i = 0; i < 30'000; ++i)
        separators += " -";
    // In the last row the splitting hyphens are the first, the third and so on up to number
    // 29,999. That one uses up the blank before hyphen 30,000, which therefore stays in the time
    // as "- DAY".
    HeadingCase const cases[] = {
        { "INT" + blanks, "INT", none, none },
        { "INT. A" + blanks + "- DAY", "INT", "A", "DAY" },
        { "INT. A" + blanks + "B", "INT", "A" + blanks + "B", none },
        { "INT. A" + std::string(99'000, '-') + " - DAY", "INT", "A" + std::string(99'000, '-'), "DAY" },
        // " - - - …": each separator eats the blank after it, so only every other one splits.
        { "EXT. A" + separators + " DAY", "EXT", "A", "- DAY" },
    };
    for (auto const& row : cases)
        check_reading(row);
}

TEST(SceneHeadingTest, vocabularies_list_the_prefixes_and_times_the_program_knows)
{
    std::vector<std::string_view> prefixes(standard_heading_prefixes().begin(), standard_heading_prefixes().end());
    // The trailing blank is part of each prefix, so an entry can be followed directly by a
    // location.
    EXPECT_EQ(prefixes, (std::vector<std::string_view> { "INT. ", "EXT. ", "INT./EXT. ", "EXT./INT. ", "I/E. ", "EST. " }));
    std::vector<std::string_view> times(standard_times_of_day().begin(), standard_times_of_day().end());
    EXPECT_EQ(times,
        (std::vector<std::string_view> { "DAY", "NIGHT", "MORNING", "AFTERNOON", "EVENING", "DUSK", "DAWN", "SUNSET",
            "SUNRISE", "LATER", "CONTINUOUS", "MOMENTS LATER", "SAME", "SAME TIME" }));
}

}
}
