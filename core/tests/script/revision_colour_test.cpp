/*
 * Pins down the fixed table of revision colours and the lookups built on it: by id, by position
 * and by what comes next. Order matters as much as content, because the index and the successor
 * both follow from a colour's place in the table. Unknown ids and a missing id are tested
 * separately, since they give different answers.
 */
#include <quillane/script/revision_colour.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillane::script {
namespace {

TEST(RevisionColourTest, thirteen_colours_in_the_trade_order)
{
    std::vector<std::string> rows;
    for (RevisionColour const& colour : revision_colours())
        rows.push_back(std::string(colour.id) + " " + std::string(colour.name) + " " + std::string(colour.hex));
    std::vector<std::string> const expected {
        "white White #FFFFFF",
        "blue Blue #CFE3FF",
        "pink Pink #FFD6E5",
        "yellow Yellow #FFF6B3",
        "green Green #D4F5D0",
        "goldenrod Goldenrod #F5D77A",
        "buff Buff #F3E3C3",
        "salmon Salmon #FFC7B0",
        "cherry Cherry #F2A3B3",
        "blue-2 Second Blue #B7D3FF",
        "pink-2 Second Pink #FFC2D8",
        "yellow-2 Second Yellow #FFF099",
        "green-2 Second Green #BFEFBA",
    };
    EXPECT_EQ(rows, expected);
}

TEST(RevisionColourTest, an_unknown_id_reads_as_white)
{
    EXPECT_EQ(revision_colour("mauve").id, "white");
    EXPECT_EQ(revision_colour("").id, "white");
    EXPECT_EQ(revision_colour("goldenrod").name, "Goldenrod");
    // Lookup is case-sensitive, and Blue is a display name, not an id. This function reports a
    // miss, whereas revision_colour falls back to white.
    EXPECT_FALSE(find_revision_colour("Blue").has_value());
    EXPECT_EQ(find_revision_colour("pink-2")->name, "Second Pink");
}

TEST(RevisionColourTest, index_counts_none_as_minus_one)
{
    // No colour ranks below white, while an unknown id shares index 0 with white.
    EXPECT_EQ(revision_colour_index(std::nullopt), -1);
    EXPECT_EQ(revision_colour_index("white"), 0);
    EXPECT_EQ(revision_colour_index("cherry"), 8);
    EXPECT_EQ(revision_colour_index("green-2"), 12);
    EXPECT_EQ(revision_colour_index("mauve"), 0);
}

TEST(RevisionColourTest, colour_after_stays_at_second_green)
{
    struct Case {
        std::optional<std::string_view> id;
        std::string_view after;
    };
    // An unknown id is read as white and is therefore followed by blue. The last colour is
    // followed by itself, so the sequence never wraps round to white.
    Case const cases[] = {
        { std::nullopt, "white" },
        { "white", "blue" },
        { "blue", "pink" },
        { "cherry", "blue-2" },
        { "yellow-2", "green-2" },
        { "green-2", "green-2" },
        { "mauve", "blue" },
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(std::string(row.id.value_or("none")));
        EXPECT_EQ(colour_after(row.id).id, row.after);
    }
}

}
}
