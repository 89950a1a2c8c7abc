/*
 * Paginates small scripts and checks which block is named as the first to start on each later
 * page.
 */
#include "layout/layout_fixture.h"

#include <quillane/layout/page_starts.h>

#include <gtest/gtest.h>

namespace quillane::layout {
namespace {

using testing::Script;

TEST(PageStarts, the_first_block_starting_on_each_later_page_gets_its_label)
{
    Script script;
    script.action("Before.").page_break().action("Second.").page_break().page_break().action("Third.");
    // Ids count page breaks too, so the third action is b6.
    std::vector<PageStart> expected { { "b3", "2." }, { "b6", "3." } };
    EXPECT_EQ(page_starts(paginate(script.document())), expected);
}

TEST(PageStarts, a_page_that_only_continues_a_block_gets_no_marker)
{
    std::string sixty_lines;
    for (int i = 0; i < 60; ++i)
        sixty_lines += "x\n";
    Script script;
    script.action("Before.").action(sixty_lines).action("After.");
    // Page 3 opens with the rest of b2, yet its entry names b3, the first block to start there.
    std::vector<PageStart> expected { { "b2", "2." }, { "b3", "3." } };
    EXPECT_EQ(page_starts(paginate(script.document())), expected);
}

}
}
