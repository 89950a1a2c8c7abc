/*
 * Compares a previous document with an edited one and checks which blocks receive the colour of
 * the open revision. Each test starts from the same four blocks, shares the unedited ones into a
 * new document and passes both to mark_revisions. Results are read as id and colour strings, or by
 * pointer where the document must come back untouched. Clearing the marks is tested at the end,
 * separately from the history they came from.
 */
#include "script/revision_test_script.h"

#include <quillane/script/revision_marks.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using namespace testing;

// Pink is the last entry and therefore the open revision. Blue is an earlier one, so a blue mark
// in these tests stands for an older change.
std::vector<RevisionEntry> const pink_open { { "blue", "2026-01-05" }, { "pink", "2026-02-09" } };

// The previous document, and the same blocks shared into a new one with Pink open.
struct Drafts {
    // a2 starts out blue, which lets the cases tell an old mark that is kept from one that is
    // replaced by pink.
    DocumentPtr previous = with_revisions(script({ heading("h1"), action("a1"), marked(action("a2"), "blue"),
                                              action("a3") }),
        pink_open);

    // The edited document gets the same history as the previous one, so differences in the blocks
    // are what decides the marks.
    DocumentPtr edited(Blocks blocks) const { return with_revisions(script(std::move(blocks)), pink_open); }
    BlockPtr const& at(std::size_t i) const { return previous->blocks[i]; }
};

TEST(RevisionMarksTest, changed_new_and_deletion_sites_take_the_open_colour)
{
    Drafts drafts;
    BlockPtr const h1 = drafts.at(0), a1 = drafts.at(1), a2 = drafts.at(2), a3 = drafts.at(3);
    struct Case {
        char const* what;
        Blocks blocks;
        std::vector<std::string> expected;
    };
    // A deleted block can't carry a mark, so a neighbour does. Dropping a3 turns a2 from blue to
    // pink; dropping h1 leaves nothing in front, so the mark goes to a1, the first block that
    // remains. Moving a3 upwards marks nothing, because its content is unchanged and no block is
    // gone.
    Case const cases[] = {
        { "typing in a blue block marks it pink", { h1, a1, block(BlockType::Action, "a2", "Typed.", [](Block& b) { b.revision = "blue"; }), a3 },
            { "h1", "a1", "a2:pink", "a3" } },
        { "a new block", { h1, a1, action("n1"), a2, a3 }, { "h1", "a1", "n1:pink", "a2:blue", "a3" } },
        { "deleting a block marks the one before it", { h1, a1, a2 }, { "h1", "a1", "a2:pink" } },
        { "deleting the first block marks the one after it", { a1, a2, a3 }, { "a1:pink", "a2:blue", "a3" } },
        { "deleting the first two marks the first survivor", { a2, a3 }, { "a2:pink", "a3" } },
        { "a changed type is a change", { block(BlockType::Shot, "h1", "INT. ROOM - DAY"), a1, a2, a3 },
            { "h1:pink", "a1", "a2:blue", "a3" } },
        { "a scene number is a change", { heading("h1", "4"), a1, a2, a3 }, { "h1:pink", "a1", "a2:blue", "a3" } },
        { "moving blocks alone marks nothing", { h1, a3, a1, a2 }, { "h1", "a3", "a1", "a2:blue" } },
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.what);
        DocumentPtr marked_document = mark_revisions(*drafts.previous, drafts.edited(row.blocks));
        EXPECT_EQ(marks(*marked_document), row.expected);
    }
}

TEST(RevisionMarksTest, blocks_rebuilt_with_equal_fields_are_not_marked)
{
    Drafts drafts;
    Blocks rebuilt;
    // The copies have new addresses but equal fields, so a comparison by pointer alone would
    // wrongly mark all four.
    for (BlockPtr const& b : drafts.previous->blocks)
        rebuilt.push_back(std::make_shared<Block const>(*b));
    DocumentPtr next = drafts.edited(rebuilt);
    EXPECT_EQ(mark_revisions(*drafts.previous, next), next);
}

TEST(RevisionMarksTest, only_the_revision_field_differing_is_no_change)
{
    Drafts drafts;
    // The yellow mark on a1 is not an edit, and it is neither replaced by pink nor removed.
    DocumentPtr next = drafts.edited({ drafts.at(0), marked(drafts.at(1), "yellow"), drafts.at(2), drafts.at(3) });
    EXPECT_EQ(mark_revisions(*drafts.previous, next), next);
}

TEST(RevisionMarksTest, nothing_is_marked_without_an_open_revision)
{
    Drafts drafts;
    // The two histories are one never set and one set but empty. The edit adds a block and drops
    // three, which would leave marks if a revision were open.
    for (auto const& history : { std::optional<std::vector<RevisionEntry>>(), std::optional<std::vector<RevisionEntry>>(std::vector<RevisionEntry> {}) }) {
        auto next = std::make_shared<Document>(*script({ drafts.at(0), action("n1") }));
        next->revisions = history;
        DocumentPtr shared = next;
        EXPECT_EQ(mark_revisions(*drafts.previous, shared), shared);
    }
}

TEST(RevisionMarksTest, a_block_already_in_the_open_colour_keeps_the_document)
{
    Drafts drafts;
    // The text did change, but the block is already pink. No mark needs writing, so the same
    // document comes back.
    DocumentPtr next = drafts.edited({ drafts.at(0), drafts.at(1), drafts.at(2), block(BlockType::Action, "a3", "New text.", [](Block& b) { b.revision = "pink"; }) });
    EXPECT_EQ(mark_revisions(*drafts.previous, next), next);
}

TEST(RevisionMarksTest, marking_shares_the_unmarked_blocks)
{
    Drafts drafts;
    DocumentPtr next = drafts.edited({ drafts.at(0), drafts.at(1), drafts.at(2), action("a3", "Changed.") });
    // a3 is replaced by a marked copy in a new document; the block in the edited document has to
    // stay unmarked, as the last check shows.
    DocumentPtr result = mark_revisions(*drafts.previous, next);
    ASSERT_NE(result, next);
    EXPECT_EQ(result->blocks[0], drafts.at(0));
    EXPECT_EQ(result->blocks[2], drafts.at(2));
    EXPECT_EQ(result->blocks[3]->revision, "pink");
    EXPECT_EQ(result->blocks[3]->text, "Changed.");
    EXPECT_FALSE(next->blocks[3]->revision.has_value());
}

TEST(RevisionMarksTest, clearing_removes_every_mark_and_keeps_the_history)
{
    Drafts drafts;
    // Pink remains open after this, because the history is kept. Clearing a second time finds no
    // marks and returns the same pointer.
    DocumentPtr cleared = clear_revision_marks(drafts.previous);
    EXPECT_EQ(marks(*cleared), (std::vector<std::string> { "h1", "a1", "a2", "a3" }));
    EXPECT_EQ(cleared->revisions, drafts.previous->revisions);
    EXPECT_EQ(cleared->blocks[0], drafts.at(0));
    EXPECT_FALSE(has_revision_marks(*cleared));
    EXPECT_TRUE(has_revision_marks(*drafts.previous));
    EXPECT_EQ(clear_revision_marks(cleared), cleared);
}

}
}
