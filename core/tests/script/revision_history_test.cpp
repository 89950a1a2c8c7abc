/*
 * Starts revisions on small scripts and checks the history entries that result, the colour chosen
 * for each, and the header text made from an entry. The last entry in the history is the open
 * revision, and the next colour is derived from it. A successful start returns a new document,
 * while a refused one returns the input pointer with an error text.
 */
#include "script/revision_test_script.h"

#include <quillane/script/revision_history.h>
#include <quillane/script/revision_messages.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using namespace testing;

TEST(RevisionHistoryTest, the_first_revision_is_blue_and_the_twelfth_reaches_second_green)
{
    DocumentPtr document = script({ action("b1") });
    std::vector<std::string> colours;
    // Twelve rounds walk from blue to second green. The two extra rounds show that the colour then
    // repeats, although each start still adds an entry and yields a new document.
    for (int i = 0; i < 14; ++i) {
        DocumentOutcome started = start_revision(document, "2026-03-07");
        ASSERT_TRUE(started.ok());
        EXPECT_NE(started.document, document);
        document = started.document;
        colours.push_back(open_revision(*document)->color);
    }
    std::vector<std::string> const expected { "blue", "pink", "yellow", "green", "goldenrod", "buff", "salmon",
        "cherry", "blue-2", "pink-2", "yellow-2", "green-2", "green-2", "green-2" };
    EXPECT_EQ(colours, expected);
    EXPECT_EQ(document->revisions->front(), (RevisionEntry { "blue", "2026-03-07" }));
}

TEST(RevisionHistoryTest, starting_follows_the_open_revision_and_leaves_blocks_alone)
{
    // The history skips pink on purpose. The next colour follows the last entry, yellow, and is
    // green; counting entries would have given yellow again for the third revision.
    DocumentPtr document = with_revisions(script({ action("b1") }), { { "blue", "2026-01-02" }, { "yellow", "2026-02-01" } });
    DocumentOutcome started = start_revision(document, "2026-03-07");
    ASSERT_TRUE(started.ok());
    ASSERT_EQ(started.document->revisions->size(), 3u);
    EXPECT_EQ(started.document->revisions->back(), (RevisionEntry { "green", "2026-03-07" }));
    EXPECT_EQ(started.document->blocks[0], document->blocks[0]);
    // The entry is added to a copy, so the input still holds two.
    EXPECT_EQ(document->revisions->size(), 2u);
}

TEST(RevisionHistoryTest, a_bad_date_or_a_full_history_starts_nothing)
{
    DocumentPtr document = script({ action("b1") });
    // 2026-3-7 fails for its missing zeros and 2026-13-01 for its month. A full timestamp is
    // refused here as well, although revision_header accepts one in an existing entry.
    for (std::string_view date : { "", "7/3/2026", "2026-3-7", "2026-13-01", "2026-03-07T10:00:00Z", "yyyy-mm-dd" }) {
        SCOPED_TRACE(std::string(date));
        DocumentOutcome started = start_revision(document, date);
        EXPECT_EQ(started.error, "A revision's date is written year-month-day, such as 2026-03-07.");
        EXPECT_EQ(started.document, document);
    }

    // The document reader refuses a history of more than 64 entries, so a 65th would make the
    // script unreadable.
    DocumentPtr full = with_revisions(document, std::vector<RevisionEntry>(64, { "green-2", "2026-03-07" }));
    DocumentOutcome started = start_revision(full, "2026-03-08");
    EXPECT_EQ(started.error, "This script already holds 64 revisions, the most it can keep; no revision was started.");
    EXPECT_EQ(started.document, full);
    EXPECT_EQ(started.error, revision_messages::revision_history_full);
}

TEST(RevisionHistoryTest, no_revision_is_open_in_an_empty_history)
{
    EXPECT_FALSE(open_revision(*script({})).has_value());
    // A history that is present but empty counts the same as one that was never set.
    EXPECT_FALSE(open_revision(*with_revisions(script({}), {})).has_value());
    EXPECT_EQ(next_revision_colour(*script({})).id, "blue");
}

TEST(RevisionHistoryTest, header_names_the_colour_and_the_short_date)
{
    struct Case {
        RevisionEntry entry;
        std::string_view header;
    };
    // Month and day lose their leading zeros but the year keeps two digits, so 2005-01-09 becomes
    // 1/9/05. A timestamp contributes its date part, an unknown colour is named as white, and an
    // unreadable date is left out while the colour still appears.
    Case const cases[] = {
        { { "blue", "2026-03-07" }, "BLUE REVISIONS 3/7/26" },
        { { "blue-2", "2026-12-25" }, "SECOND BLUE REVISIONS 12/25/26" },
        { { "goldenrod", "2005-01-09" }, "GOLDENROD REVISIONS 1/9/05" },
        { { "pink", "2030-10-01T08:30:00.000Z" }, "PINK REVISIONS 10/1/30" },
        { { "mauve", "2026-03-07" }, "WHITE REVISIONS 3/7/26" },
        { { "yellow", "someday" }, "YELLOW REVISIONS" },
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.entry.color + " " + row.entry.date);
        EXPECT_EQ(revision_header(row.entry), row.header);
    }
}

}
}
