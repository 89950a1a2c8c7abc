/*
 * Applies lists of block edits to a shared, immutable document and checks that they run in order,
 * with later edits seeing the result of earlier ones. An edit that fails throws away the whole
 * list. The list cases start from the same three-block script and compare pointers as well as
 * values, because sharing untouched blocks and handing back the same document are part of the
 * contract. The last case merges changes into a single block through apply_changes.
 */
#include "support/script_builder.h"

#include <quillane/script/edit_list.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using testing::block;
using testing::ids_of;

DocumentPtr sample()
{
    return testing::document({ block("s1", BlockType::SceneHeading, "INT. HOUSE - DAY"), block("a1", BlockType::Action, "Lena waits."),
        block("c1", BlockType::Character, "LENA") });
}

BlockChanges text_change(std::string text)
{
    BlockChanges changes;
    changes.text = std::move(text);
    return changes;
}

TEST(EditListTest, edits_apply_in_order_and_see_earlier_ones)
{
    DocumentPtr before = sample();
    // From "s1 a1 c1", the first insert gives "s1 a1 d1 c1". The third edit can anchor to d1 only
    // because the first one has already run. An insert without an anchor goes to the top, and
    // deleting c1 leaves "t1 s1 a1 d1 p1".
    std::vector<BlockEdit> edits {
        BlockInsert { "a1", block("d1", BlockType::Dialogue, "Hello.") },
        BlockUpdate { "a1", text_change("Lena waits, then turns.") },
        BlockInsert { "d1", block("p1", BlockType::Parenthetical, "(quietly)") },
        BlockInsert { std::nullopt, block("t1", BlockType::Transition, "FADE IN:") },
        BlockDelete { "c1" },
    };
    EditOutcome outcome = apply_edits(before, edits);
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    EXPECT_EQ(ids_of(*outcome.document), "t1 s1 a1 d1 p1");
    EXPECT_EQ(outcome.document->blocks[2]->text, "Lena waits, then turns.");
    // The untouched heading is shared, not copied.
    EXPECT_EQ(outcome.document->blocks[1], before->blocks[0]);
    EXPECT_EQ(ids_of(*before), "s1 a1 c1");
}

TEST(EditListTest, an_insert_after_an_unknown_block_fails_and_keeps_nothing)
{
    DocumentPtr before = sample();
    // The first edit is valid by itself, so its loss shows that the failing insert discards it
    // too.
    std::vector<BlockEdit> edits {
        BlockUpdate { "a1", text_change("changed") },
        BlockInsert { "nowhere", block("x1", BlockType::Action) },
    };
    EditOutcome outcome = apply_edits(before, edits);
    EXPECT_EQ(outcome.error, "insert: block nowhere not found");
    EXPECT_EQ(outcome.document, before);
    EXPECT_EQ(before->blocks[1]->text, "Lena waits.");
}

TEST(EditListTest, unknown_ids_and_equal_values_change_nothing)
{
    DocumentPtr before = sample();
    BlockChanges same = text_change("Lena waits.");
    // An update or delete of an unknown id is skipped, whereas an insert after an unknown id is an
    // error. The same pointer must come back even when an edit matches a block but writes the text
    // it already has.
    EditOutcome outcome = apply_edits(before, { BlockUpdate { "zz", text_change("x") }, BlockDelete { "zz" }, BlockUpdate { "a1", same } });
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.document, before);
}

TEST(EditListTest, an_update_sets_and_clears_optional_fields_and_trims_styles_to_the_text)
{
    Block cue { .id = "c1", .type = BlockType::Character, .text = "LENA" };
    cue.extension = "V.O.";
    cue.styles = { { .start = 0, .end = 4, .bold = true } };
    BlockChanges changes;
    // An outer optional that holds an empty inner one means "clear the field". Leaving the outer
    // one unset would mean "don't touch it".
    changes.extension = std::optional<std::string> {};
    changes.dual = false;
    // The new text has two characters, so the bold run 0–4 is cut to 0–2.
    changes.text = "LE";
    BlockPtr merged = apply_changes(std::make_shared<Block const>(cue), changes);
    EXPECT_FALSE(merged->extension);
    EXPECT_EQ(merged->dual, false);
    EXPECT_EQ(merged->styles, (StyleRuns { { .start = 0, .end = 2, .bold = true } }));
}

}
}
