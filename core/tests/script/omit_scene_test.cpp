/*
 * Checks how much of a script goes when a scene is omitted. The heading stays and is marked, and
 * the blocks after it are removed up to the next heading or the next structural block, such as an
 * act end, a section or a page break. scene_holding uses the same limit to tell which scene a
 * block belongs to. A call that changes nothing or fails returns the input document, and only a
 * failure sets the error text.
 */
#include "script/revision_test_script.h"

#include "support/fixed_environment.h"

#include <quillane/script/omit_scene.h>
#include <quillane/script/script_template.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using namespace testing;

// The multi-camera sitcom template, with a scene number on each heading.
DocumentPtr multi_cam()
{
    // Two acts hold one scene each. Some tests reach blocks by position, with act1 at 0 and the
    // heading sA at 1, so the order matters as much as the ids.
    return script({
                      block(BlockType::ActBreak, "act1", "ACT ONE"),
                      heading("sA", "1", "INT. LIVING ROOM - DAY"),
                      block(BlockType::Synopsis, "synA", "Scene A"),
                      action("castA", "(Cast in the scene)"),
                      block(BlockType::ActEnd, "end1", "END OF ACT ONE"),
                      block(BlockType::ActBreak, "act2", "ACT TWO"),
                      heading("sB", "2", "INT. LIVING ROOM - NIGHT"),
                      block(BlockType::Synopsis, "synB", "Scene B"),
                      block(BlockType::ActEnd, "end2", "END OF SHOW"),
                  },
        FormatId::TvMultiCam);
}

TEST(OmitSceneTest, omitting_stops_at_the_structure_around_the_scene)
{
    struct Case {
        char const* what;
        DocumentPtr document;
        std::string heading;
        std::vector<std::string> expected;
    };
    // Omitting sA removes synA and castA and stops at end1, which leaves seven of the nine blocks.
    // Omitting sB removes synB alone. In the section row a2 survives although no heading comes
    // before it, because removal ends for good at the first structural block.
    Case const cases[] = {
        { "act end and act break stay (multi-camera template)", multi_cam(), "sA",
            { "act1", "sA", "end1", "act2", "sB", "synB", "end2" } },
        { "the last act's end stays", multi_cam(), "sB", { "act1", "sA", "synA", "castA", "end1", "act2", "sB", "end2" } },
        { "up to the next heading", script({ heading("h1"), action("a1"), action("a2"), heading("h2"), action("a3") }), "h1",
            { "h1", "h2", "a3" } },
        { "to the end", script({ heading("h1"), action("a1"), heading("h2"), action("a3"), action("a4") }), "h2",
            { "h1", "a1", "h2" } },
        { "a section stays", script({ heading("h1"), action("a1"), block(BlockType::Section, "s1", "Act Two"), action("a2") }), "h1",
            { "h1", "s1", "a2" } },
        { "a page break stays", script({ heading("h1"), action("a1"), block(BlockType::PageBreak, "p1"), heading("h2") }), "h1",
            { "h1", "p1", "h2" } },
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.what);
        DocumentOutcome omitted = omit_scene(row.document, row.heading);
        ASSERT_TRUE(omitted.ok());
        EXPECT_EQ(block_ids(*omitted.document), row.expected);
    }
}

TEST(OmitSceneTest, omitting_act_one_of_the_multi_camera_template_keeps_its_act_lines)
{
    quillane::testing::FixedEnvironment environment;
    IdMaker ids(environment);
    DocumentPtr document = find_script_template("multi-cam")->build(ids);
    // A built template gets generated ids, so the first heading is taken by its position after the
    // opening act break, and the result is compared by type and text.
    DocumentOutcome omitted = omit_scene(document, document->blocks[1]->id);
    ASSERT_TRUE(omitted.ok());
    std::vector<std::string> lines;
    for (BlockPtr const& b : omitted.document->blocks)
        lines.push_back(std::string(block_type_id(b->type)) + " " + b->text);
    std::vector<std::string> const expected { "act_break ACT ONE", "scene_heading INT. LIVING ROOM - DAY",
        "act_end END OF ACT ONE", "act_break ACT TWO", "scene_heading INT. LIVING ROOM - NIGHT", "synopsis Scene B",
        "act_end END OF SHOW" };
    EXPECT_EQ(lines, expected);
}

TEST(OmitSceneTest, the_heading_keeps_its_text_and_number)
{
    DocumentPtr document = multi_cam();
    DocumentOutcome omitted = omit_scene(document, "sA");
    ASSERT_TRUE(omitted.ok());
    Block const& heading = *omitted.document->blocks[1];
    // Omitting only sets the flag on the heading; its text and number remain stored in the block.
    EXPECT_EQ(heading.omitted, true);
    EXPECT_EQ(heading.text, "INT. LIVING ROOM - DAY");
    EXPECT_EQ(heading.scene_number, "1");
    // Blocks outside the scene are shared with the input, which itself keeps its nine blocks and
    // an unset flag.
    EXPECT_EQ(omitted.document->blocks[0], document->blocks[0]);
    EXPECT_EQ(document->blocks.size(), 9u);
    EXPECT_FALSE(document->blocks[1]->omitted.has_value());
}

TEST(OmitSceneTest, omitting_an_omitted_scene_or_an_unknown_id_changes_nothing)
{
    DocumentOutcome once = omit_scene(multi_cam(), "sB");
    ASSERT_TRUE(once.ok());
    // The first call has already set the flag and removed synB, so the second finds nothing to do
    // and returns the same pointer.
    DocumentOutcome twice = omit_scene(once.document, "sB");
    EXPECT_TRUE(twice.ok());
    EXPECT_EQ(twice.document, once.document);

    DocumentPtr document = multi_cam();
    // An unknown id counts as success without a change, while the id of a block that isn't a
    // heading is an error.
    DocumentOutcome unknown = omit_scene(document, "nope");
    EXPECT_TRUE(unknown.ok());
    EXPECT_EQ(unknown.document, document);
}

TEST(OmitSceneTest, an_omitted_heading_with_blocks_after_it_loses_them)
{
    // The flag is set but a block still follows, so the flag alone can't be taken as proof that
    // the work is done. The heading needs no change and is shared; only a1 goes.
    DocumentPtr document = script({ block(BlockType::SceneHeading, "h1", "INT. A", [](Block& b) { b.omitted = true; }), action("a1") });
    DocumentOutcome omitted = omit_scene(document, "h1");
    ASSERT_TRUE(omitted.ok());
    EXPECT_EQ(block_ids(*omitted.document), (std::vector<std::string> { "h1" }));
    EXPECT_EQ(omitted.document->blocks[0], document->blocks[0]);
}

TEST(OmitSceneTest, only_a_scene_heading_can_be_omitted)
{
    DocumentPtr document = multi_cam();
    // These are an act break, a synopsis inside a scene and an act end. A block within a scene
    // doesn't stand for that scene, so the caller must pass the heading's own id.
    for (std::string_view id : { "act1", "synA", "end2" }) {
        SCOPED_TRACE(std::string(id));
        DocumentOutcome omitted = omit_scene(document, id);
        EXPECT_EQ(omitted.error, "Not a scene heading");
        EXPECT_EQ(omitted.document, document);
    }
}

TEST(OmitSceneTest, the_scene_holding_a_block_ends_where_omitting_stops)
{
    DocumentPtr document = multi_cam();
    struct Case {
        std::string_view block;
        std::optional<std::string> scene;
    };
    // A heading belongs to its own scene. act1 comes before any heading and has no scene, and end1
    // has none either, although sA is the nearest heading above it, because omitting sA would stop
    // there.
    Case const cases[] = {
        { "act1", std::nullopt },
        { "sA", "sA" },
        { "castA", "sA" },
        { "end1", std::nullopt },
        { "synB", "sB" },
        { "missing", std::nullopt },
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(std::string(row.block));
        EXPECT_EQ(scene_holding(document->blocks, row.block), row.scene);
    }
}

}
}
