/*
 * Feeds a small script and a hand-written list of page openings to the locking functions, then
 * checks the lock stored in the returned document. A helper flattens that lock into one string, so
 * a single comparison covers labels, opening blocks and continuation flags. Documents come back as
 * shared pointers, and the tests compare those pointers to tell an unchanged document from a new
 * one. Refused locks are checked the same way: an error text arrives together with the input
 * document.
 */
#include "script/revision_test_script.h"

#include <quillane/script/page_locking.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using namespace testing;

// The document must already be locked, because the optional lock is dereferenced unchecked. An
// unset continued flag and a false one print alike, so a test that cares about the difference has
// to look at the field itself.
std::string locked_pages(Document const& document)
{
    std::string out;
    for (LockedPage const& page : document.page_lock->pages)
        out += "[" + page.label + " " + page.first_block_id + (page.continued == true ? " continued" : "") + "]";
    return out;
}

DocumentPtr four_scenes()
{
    // h2 carries the number 7 from the start, so that numbering has an existing number to work
    // around on both sides.
    return script({ heading("h1"), action("a1"), heading("h2", "7"), block(BlockType::Character, "c1", "LENA"),
        block(BlockType::Dialogue, "d1", "A long speech."), heading("h3"), action("a3") });
}

// Page 1 opens with h1, page 2 with a1 again (a long action), page 3 is a page-break page with no
// block line, page 4 opens in the middle of d1, page 5 with h3.
PageOpenings four_scene_pages()
{
    // The first list has one entry per page, and the second gives the zero-based page on which
    // each block starts. Block d1 starts on index 1 but also opens index 3, so page 4 is a
    // continuation; h3 starts on index 4 and opens it, so page 5 is not.
    return { { "h1", "a1", std::nullopt, "d1", "h3" },
        { { "h1", 0 }, { "a1", 0 }, { "h2", 1 }, { "c1", 1 }, { "d1", 1 }, { "h3", 4 }, { "a3", 4 } } };
}

TEST(PageLockingTest, each_page_with_a_block_line_is_locked_by_its_position)
{
    DocumentPtr document = four_scenes();
    DocumentOutcome locked = lock_pages(document, four_scene_pages(), "2026-03-07T10:00:00.000Z");
    ASSERT_TRUE(locked.ok());
    EXPECT_EQ(locked.document->page_lock->locked_at, "2026-03-07T10:00:00.000Z");
    // Page 3 has no opening block and gets no entry, yet the next page keeps the label 4 instead
    // of moving up to 3.
    EXPECT_EQ(locked_pages(*locked.document), "[1 h1][2 a1 continued][4 d1 continued][5 h3]");
    EXPECT_EQ(locked.document->blocks, document->blocks);
    EXPECT_FALSE(locked.document->page_lock->pages[0].continued.has_value());
}

TEST(PageLockingTest, locking_the_same_pages_at_the_same_time_changes_nothing)
{
    DocumentOutcome locked = lock_pages(four_scenes(), four_scene_pages(), "2026-03-07T10:00:00.000Z");
    DocumentOutcome again = lock_pages(locked.document, four_scene_pages(), "2026-03-07T10:00:00.000Z");
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(again.document, locked.document);
    // A different time is enough to produce a new document, even with identical pages.
    DocumentOutcome later = lock_pages(locked.document, four_scene_pages(), "2026-03-08T10:00:00.000Z");
    EXPECT_NE(later.document, locked.document);
}

TEST(PageLockingTest, more_than_five_thousand_pages_are_not_locked)
{
    DocumentPtr document = four_scenes();
    PageOpenings openings;
    // One opening above the limit is refused; removing it below leaves exactly 5,000, which is
    // accepted.
    openings.first_block_ids.assign(5'001, std::string("a1"));
    DocumentOutcome locked = lock_pages(document, openings, "2026-03-07T10:00:00.000Z");
    EXPECT_EQ(locked.error, "A script of more than 5,000 pages can't be locked; the pages stay unlocked.");
    EXPECT_EQ(locked.document, document);

    openings.first_block_ids.pop_back();
    EXPECT_TRUE(lock_pages(document, openings, "2026-03-07T10:00:00.000Z").ok());
}

TEST(PageLockingTest, locking_with_scene_numbers_keeps_existing_numbers)
{
    DocumentOutcome locked = lock_pages_and_scene_numbers(four_scenes(), four_scene_pages(), "2026-03-07T10:00:00.000Z");
    ASSERT_TRUE(locked.ok());
    // h1 stands before the existing 7 and becomes A1, while h3 follows it and becomes 7A.
    EXPECT_EQ(scene_numbers(*locked.document), (std::vector<std::string> { "A1", "7", "7A" }));
    EXPECT_EQ(locked_pages(*locked.document), "[1 h1][2 a1 continued][4 d1 continued][5 h3]");
}

TEST(PageLockingTest, unlocking_removes_the_lock_only)
{
    DocumentOutcome locked = lock_pages(four_scenes(), four_scene_pages(), "2026-03-07T10:00:00.000Z");
    DocumentPtr unlocked = unlock_pages(locked.document);
    EXPECT_FALSE(unlocked->page_lock.has_value());
    EXPECT_EQ(unlocked->blocks, locked.document->blocks);
    // Unlocking a document that has no lock hands back the same pointer.
    EXPECT_EQ(unlock_pages(unlocked), unlocked);
}

}
}
