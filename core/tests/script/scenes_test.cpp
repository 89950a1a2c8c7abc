/*
 * Checks the operations on a script's scenes: finding a scene's span, moving it, inserting
 * sections, setting a synopsis and listing the outline. Most tests start from the small document
 * made by script() and compare block ids in order, which shows a move at a glance. Edits return a
 * document and leave their input as it was, so one starting document can serve several calls. An
 * edit that changes nothing must return the same pointer, and the tests compare pointers to check
 * that.
 */
#include "support/fixed_environment.h"
#include "support/script_builder.h"

#include <quillane/script/scenes.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using testing::block;
using testing::ids_of;

// s1 (a1 c1) s2 (a2) sec s3 (a3) pb1 pb2
DocumentPtr script()
{
    return testing::document({ block("s1", BlockType::SceneHeading, "INT. HOUSE - DAY"), block("a1", BlockType::Action),
        block("c1", BlockType::Character, "LENA"), block("s2", BlockType::SceneHeading, "EXT. ROAD - NIGHT"),
        block("a2", BlockType::Action), block("sec", BlockType::Section, "Act Two"),
        block("s3", BlockType::SceneHeading, "INT. CAR - NIGHT"), block("a3", BlockType::Action),
        block("pb1", BlockType::PageBreak), block("pb2", BlockType::PageBreak) });
}

TEST(ScenesTest, a_scene_span_runs_to_the_next_heading_or_section)
{
    DocumentPtr made = script();
    Blocks const& blocks = made->blocks;
    // Spans are half open: { 0, 3 } covers s1, a1 and c1 and stops before s2 at index 3.
    EXPECT_EQ(scene_span(blocks, "s1"), (BlockSpan { 0, 3 }));
    // The span starts at the block asked for, not at the heading above it, so a1 gives only the
    // rest of its scene.
    EXPECT_EQ(scene_span(blocks, "a1"), (BlockSpan { 1, 3 }));
    EXPECT_EQ(scene_span(blocks, "s2"), (BlockSpan { 3, 5 }));
    EXPECT_EQ(scene_span(blocks, "sec"), (BlockSpan { 5, 6 }));
    // With no heading or section after s3, its span takes in the closing page breaks too.
    EXPECT_EQ(scene_span(blocks, "s3"), (BlockSpan { 6, 10 }));
    EXPECT_FALSE(scene_span(blocks, "nope"));
}

TEST(ScenesTest, moving_scenes)
{
    struct Case {
        char const* name;
        char const* id;
        std::optional<std::string_view> target;
        char const* expected;
    };
    // The target names the block to land in front of, and no target means the end. In the last row
    // s1 lands between a3 and pb1, although the page breaks count as part of the span of s3.
    Case const cases[] = {
        { "before an earlier heading", "s2", "s1", "s2 a2 s1 a1 c1 sec s3 a3 pb1 pb2" },
        { "before a later block", "s1", "s3", "s2 a2 sec s1 a1 c1 s3 a3 pb1 pb2" },
        { "a section moves alone", "sec", "s1", "sec s1 a1 c1 s2 a2 s3 a3 pb1 pb2" },
        { "to the end, before the closing page breaks", "s1", std::nullopt, "s2 a2 sec s3 a3 s1 a1 c1 pb1 pb2" },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ids_of(*move_scene(script(), row.id, row.target)), row.expected);
    }
}

TEST(ScenesTest, moving_to_the_end_goes_before_trailing_page_breaks)
{
    DocumentPtr before = testing::document({ block("s1", BlockType::SceneHeading), block("a1", BlockType::Action),
        block("s2", BlockType::SceneHeading), block("pb1", BlockType::PageBreak), block("pb2", BlockType::PageBreak) });
    EXPECT_EQ(ids_of(*move_scene(before, "s1", std::nullopt)), "s2 s1 a1 pb1 pb2");
    DocumentPtr sections = testing::document({ block("x", BlockType::Section), block("s1", BlockType::SceneHeading),
        block("a1", BlockType::Action), block("y", BlockType::Section), block("pb1", BlockType::PageBreak),
        block("pb2", BlockType::PageBreak) });
    EXPECT_EQ(ids_of(*move_scene(sections, "s1", std::nullopt)), "x y s1 a1 pb1 pb2");
}

TEST(ScenesTest, moves_that_change_nothing_hand_back_the_document)
{
    DocumentPtr before = script();
    EXPECT_EQ(move_scene(before, "s1", "s1"), before);
    EXPECT_EQ(move_scene(before, "zz", "s1"), before);
    EXPECT_EQ(move_scene(before, "s1", "zz"), before);
    // The span of s1 already ends where s2 begins, so it is in front of s2 as it stands.
    EXPECT_EQ(move_scene(before, "s1", "s2"), before);
    EXPECT_EQ(move_scene(before, "s3", std::nullopt), before);
}

TEST(ScenesTest, moving_a_scene_onto_a_block_of_its_own_span_changes_nothing)
{
    DocumentPtr before = script();
    // A target inside the moved span has no place left once the span is lifted out. c1 is at index
    // 2 of { 0, 3 }, and pb2 at index 9 of { 6, 10 }.
    EXPECT_EQ(move_scene(before, "s1", "c1"), before);
    EXPECT_EQ(move_scene(before, "s3", "pb2"), before);
    EXPECT_EQ(before->blocks.size(), 10u);
}

TEST(ScenesTest, inserting_sections)
{
    testing::FixedEnvironment environment;
    IdMaker ids(environment);
    DocumentPtr before = script();

    // A blank title falls back to a default chosen by depth: "Act" for 1 and, further down,
    // "Sequence" for 2.
    Created act = insert_section(before, ids, "   ", 1, "s2");
    ASSERT_FALSE(act.id.empty());
    // The first nine characters are the three ids and their blanks, and the other three are the
    // start of the new id.
    EXPECT_EQ(ids_of(*act.document).substr(0, 12), "s1 a1 c1 " + act.id.substr(0, 3));
    BlockPtr made = act.document->blocks[3];
    EXPECT_EQ(made->type, BlockType::Section);
    EXPECT_EQ(made->text, "Act");
    EXPECT_EQ(made->depth, 1);

    // Without a target the section becomes the very last block, after pb1 and pb2. move_scene
    // differs here, as it stops before closing page breaks.
    Created sequence = insert_section(before, ids, "", 2, std::nullopt);
    EXPECT_EQ(sequence.document->blocks.back()->text, "Sequence");
    EXPECT_EQ(sequence.document->blocks.back()->id, sequence.id);

    Created trimmed = insert_section(before, ids, "  The chase  ", 2, std::nullopt);
    EXPECT_EQ(trimmed.document->blocks.back()->text, "The chase");
    Created cut = insert_section(before, ids, std::string(250, 'x'), 2, std::nullopt);
    EXPECT_EQ(cut.document->blocks.back()->text, std::string(200, 'x'));

    // An unknown target inserts nothing, and the empty id tells the caller so.
    Created nowhere = insert_section(before, ids, "Act", 1, "zz");
    EXPECT_EQ(nowhere.document, before);
    EXPECT_EQ(nowhere.id, "");
}

TEST(ScenesTest, setting_a_synopsis)
{
    testing::FixedEnvironment environment;
    IdMaker ids(environment);
    DocumentPtr before = script();

    // Each run of white space, line breaks and tabs included, shrinks to one blank. The synopsis
    // goes in right after the heading at index 3.
    DocumentPtr added = set_synopsis(before, ids, "s2", "  She   runs.\n\tFast ");
    ASSERT_EQ(added->blocks.size(), 11u);
    EXPECT_EQ(added->blocks[4]->type, BlockType::Synopsis);
    // Leading blanks go; a trailing one is kept as typed.
    EXPECT_EQ(added->blocks[4]->text, "She runs. Fast ");

    DocumentPtr replaced = set_synopsis(added, ids, "s2", "She walks.");
    // An existing synopsis is rewritten in place and keeps its id, so a second call doesn't add
    // another block.
    EXPECT_EQ(replaced->blocks[4]->text, "She walks.");
    EXPECT_EQ(replaced->blocks[4]->id, added->blocks[4]->id);
    EXPECT_EQ(set_synopsis(replaced, ids, "s2", "She walks."), replaced);

    // Text with nothing but white space deletes the synopsis block. Where there is none to delete,
    // as in the check below, the document comes back unchanged.
    DocumentPtr removed = set_synopsis(replaced, ids, "s2", " \n ");
    EXPECT_EQ(ids_of(*removed), ids_of(*before));

    EXPECT_EQ(set_synopsis(before, ids, "s2", "   "), before);
    EXPECT_EQ(set_synopsis(before, ids, "zz", "Text"), before);
}

TEST(ScenesTest, outline_lists_sections_and_scenes_that_are_not_omitted)
{
    Block omitted { .id = "s0", .type = BlockType::SceneHeading, .text = "int. gone - day" };
    omitted.omitted = true;
    Block deep { .id = "x2", .type = BlockType::Section, .text = "Deep" };
    deep.depth = 5;
    DocumentPtr made = testing::document({ block("x1", BlockType::Section, "## Sequence one"),
        std::make_shared<Block const>(omitted), block("s1", BlockType::SceneHeading, "int. caf\xC3\xA9 - day"),
        block("y1", BlockType::Synopsis, "Coffee."), std::make_shared<Block const>(deep),
        block("s2", BlockType::SceneHeading, "EXT. ROAD"), block("x3", BlockType::Section, "####Four") });

    std::vector<OutlineEntry> entries = outline_entries(*made);
    // Seven blocks give five entries: the omitted heading is left out, and the synopsis is folded
    // into the entry of its scene.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].kind, OutlineEntry::Kind::Section);
    EXPECT_EQ(entries[0].depth, 2);
    EXPECT_EQ(entries[0].text, "Sequence one");
    EXPECT_EQ(entries[1].kind, OutlineEntry::Kind::Scene);
    // The index counts listed scenes only. The omitted s0 and the sections don't advance it, so s1
    // is 0 and s2 is 1.
    EXPECT_EQ(entries[1].index, 0u);
    EXPECT_EQ(entries[1].text, "INT. CAF\xC3\x89 - DAY");
    EXPECT_EQ(entries[1].synopsis, "Coffee.");
    EXPECT_EQ(entries[1].synopsis_id, "y1");
    // The stored depth of 5 is limited to 3.
    EXPECT_EQ(entries[2].depth, 3);
    EXPECT_EQ(entries[3].index, 1u);
    EXPECT_FALSE(entries[3].synopsis);
    // Only three signs count; the fourth stays in the text.
    EXPECT_EQ(entries[4].depth, 3);
    EXPECT_EQ(entries[4].text, "#Four");
}

}
}
