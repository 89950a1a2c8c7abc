/*
 * Checks how the colours of a page's lines are reduced to one tint, and how the revision history
 * supplies the header that goes with it.
 */
#include "script/revision_test_script.h"

#include <quillane/script/page_revision.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using namespace testing;

TEST(PageRevisionTest, the_latest_colour_of_the_lines_tints_the_page)
{
    DocumentPtr document = with_revisions(script({}),
        { { "blue", "2026-01-05" }, { "pink", "2026-02-09" }, { "green-2", "2026-05-01" }, { "green-2", "2026-06-02" } });
    struct Case {
        std::vector<std::string> lines;
        std::optional<PageRevision> expected;
    };
    // Yellow beats blue without being in the history, so rank comes from the colour order, and
    // only the header is left unset. Of the two green-2 entries the later one, 6/2/26, dates the
    // header.
    Case const cases[] = {
        { {}, std::nullopt },
        { { "white", "white" }, std::nullopt },
        { { "pink", "blue", "white" }, PageRevision { "pink", "PINK REVISIONS 2/9/26" } },
        { { "blue", "yellow" }, PageRevision { "yellow", std::nullopt } },
        { { "green-2", "blue" }, PageRevision { "green-2", "SECOND GREEN REVISIONS 6/2/26" } },
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(::testing::PrintToString(row.lines));
        EXPECT_EQ(page_revision(*document, row.lines), row.expected);
    }
}

}
}
