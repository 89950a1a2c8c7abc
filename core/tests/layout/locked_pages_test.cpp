/*
 * Checks how a page lock keeps page numbers steady while the script changes. Each test builds a
 * script, attaches a lock that ties page numbers to the ids of their first blocks, paginates and
 * compares labels. The ids follow the order in which blocks are added, so adding a block to a test
 * shifts the ids its lock has to name.
 */
#include "layout/layout_fixture.h"

#include <quillane/layout/pagination.h>

#include <gtest/gtest.h>

namespace quillane::layout {

namespace {

using testing::Script;
using testing::labels;
using testing::lines;
using testing::sentences_text;

script::PageLock lock(std::vector<script::LockedPage> pages)
{
    script::PageLock out;
    out.locked_at = "2026-03-01T10:00:00.000Z";
    out.pages = std::move(pages);
    return out;
}

// Sets continued only when asked, leaving the field untouched for pages that begin with a new
// block.
script::LockedPage locked(std::string label, std::string block, bool continued = false)
{
    script::LockedPage page;
    page.label = std::move(label);
    page.first_block_id = std::move(block);
    if (continued)
        page.continued = true;
    return page;
}

// A heading and 50 lines of action fill a page (52 rows): the next heading can't stay below them.
void add_full_page(Script& script, int number)
{
    script.heading("INT. ROOM " + std::to_string(number) + " - DAY").action(lines(50));
}

TEST(LockedPages, text_added_at_the_end_of_a_page_makes_an_a_page)
{
    Script script;
    add_full_page(script, 1);
    add_full_page(script, 2);
    script.action(lines(27, "added"));
    add_full_page(script, 3);
    script.lock(lock({ locked("1", "b1"), locked("2", "b3"), locked("3", "b6") }));
    auto pages = paginate(script.document());
    EXPECT_EQ(labels(pages), (std::vector<std::string> { "", "2.", "2A.", "3." }));
    // Index 5 is b6, the third heading: block_page goes by position from 0, while ids count from
    // 1.
    EXPECT_EQ(pages.block_page[5], 3u);

    auto unlocked = paginate_ignoring_lock(script.document());
    EXPECT_EQ(labels(unlocked), (std::vector<std::string> { "", "2.", "3.", "4." }));
    EXPECT_EQ(unlocked.block_page[5], 2u) << "without the lock the third heading rises to the added page";
}

TEST(LockedPages, a_page_whose_blocks_are_gone_lends_its_number_to_the_next)
{
    Script script;
    for (int number = 1; number <= 6; ++number) {
        if (number != 5)
            add_full_page(script, number);
        else
            script.heading("placeholder");
    }
    // Page 5's blocks are deleted: ids b1…b8 for pages 1–4, b9 the placeholder, b10/b11 page 6.
    auto document = std::make_shared<script::Document>(*script.document());
    // Index 8 is b9. The blocks after it keep the ids they were given when added, so the lock can
    // still find page 6 at b10.
    document->blocks.erase(document->blocks.begin() + 8);
    document->page_lock = lock({ locked("1", "b1"), locked("2", "b3"), locked("3", "b5"), locked("4", "b7"),
        locked("5", "gone"), locked("6", "b10") });
    EXPECT_EQ(labels(paginate(document)), (std::vector<std::string> { "", "2.", "3.", "4.", "5-6." }));
}

TEST(LockedPages, a_continued_page_keeps_its_number_where_its_block_goes_on)
{
    // One-line sentences: the first page takes 52 of them, the rest continue on the next.
    auto locked_script = [](int sentences) {
        Script script;
        // Each sentence fills one row. After heading and blank, 52 fit on the first page; 60 leave
        // 8 for the second, while 120 leave 68, which is 54 and then 14.
        script.heading("INT. HALL - DAY").action(sentences_text(sentences, 6, 9));
        script.lock(lock({ locked("1", "b1"), locked("2", "b2", true) }));
        return paginate(script.document());
    };
    EXPECT_EQ(labels(locked_script(60)), (std::vector<std::string> { "", "2." }));
    auto longer = locked_script(120);
    EXPECT_EQ(labels(longer), (std::vector<std::string> { "", "2.", "2A." }));
    EXPECT_EQ(longer.pages[1].lines.size(), 54u);
    EXPECT_EQ(longer.pages[2].lines.size(), 14u);
}

TEST(LockedPages, text_before_a_boundary_never_flows_past_it)
{
    Script script;
    script.heading("INT. ONE - DAY").action("Short.").heading("INT. TWO - DAY").action("Also short.");
    // The two scenes need only 7 rows and would share a page without the lock; it makes b3 start
    // page 2.
    script.lock(lock({ locked("1", "b1"), locked("2", "b3") }));
    auto pages = paginate(script.document());
    EXPECT_EQ(labels(pages), (std::vector<std::string> { "", "2." }));
    // Index 2 is b3, the second heading.
    EXPECT_EQ(pages.block_page[2], 1u);
}

}

}
