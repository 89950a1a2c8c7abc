/*
 * Checks how fix_block_ids hands out new ids where an id is repeated or empty: a repeat is cut
 * down to its type and text, a block without an id keeps its fields, and the other blocks and the
 * input document stay as they were.
 */
#include "support/fixed_environment.h"
#include "support/script_builder.h"

#include <quillane/workspace/block_ids.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

using script::BlockType;
using testing::block;
using testing::document;

script::BlockPtr cue(std::string id, std::string extension)
{
    // Works on a copy because shared blocks are const and can't be given an extension afterwards.
    script::Block made = *block(std::move(id), BlockType::Character, "LENA");
    made.extension = std::move(extension);
    made.revision = "blue";
    return std::make_shared<script::Block const>(std::move(made));
}

class BlockIdsTest : public ::testing::Test {
protected:
    testing::FixedEnvironment environment;
    script::IdMaker ids { environment };
};

TEST_F(BlockIdsTest, unique_ids_leave_the_document_as_it_was)
{
    auto made = document({ block("s1", BlockType::SceneHeading), cue("c1", "V.O.") });
    // Compares the pointers, so even an equal copy of the document would fail here.
    EXPECT_EQ(fix_block_ids(made, ids), made);
}

TEST_F(BlockIdsTest, a_later_copy_loses_its_extra_fields_and_a_block_without_id_keeps_them)
{
    auto first = cue("c1", "V.O.");
    auto made = document({ first, cue("c1", "O.S."), cue("", "CONT'D"), block("a1", BlockType::Action, "Go.") });
    auto fixed = fix_block_ids(made, ids);

    ASSERT_EQ(fixed->blocks.size(), 4u);
    EXPECT_EQ(fixed->blocks[0], first);
    EXPECT_EQ(fixed->blocks[3], made->blocks[3]);
    script::Block const& copy = *fixed->blocks[1];
    script::Block const& pasted = *fixed->blocks[2];
    EXPECT_EQ(copy.id.substr(0, 2), "b_");
    EXPECT_EQ(pasted.id.substr(0, 2), "b_");
    EXPECT_NE(copy.id, pasted.id);
    // Comparing the whole block shows that extension and revision are gone, which a look at id and
    // text would miss.
    EXPECT_EQ(copy, (script::Block { .id = copy.id, .type = BlockType::Character, .text = "LENA" }));
    EXPECT_EQ(pasted.extension, "CONT'D");
    EXPECT_EQ(pasted.revision, "blue");
    EXPECT_EQ(made->blocks[1]->id, "c1");
}

}
}
