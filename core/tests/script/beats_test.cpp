/*
 * Checks how beats are added to a board, changed, removed and turned into scenes. The functions
 * leave the given document alone and return another one, or the same pointer when there is nothing
 * to do, so pointer equality proves that a call had no effect. Calls that create something also
 * return its id, which is empty when nothing was made.
 */
#include "support/fixed_environment.h"
#include "support/script_builder.h"

#include <quillane/script/beats.h>

#include <gtest/gtest.h>

#include <limits>

namespace quillane::script {
namespace {

using testing::block;
using testing::ids_of;

class BeatsTest : public ::testing::Test {
protected:
    // Must stay above ids, which is built from it.
    testing::FixedEnvironment environment;
    IdMaker ids { environment };
    DocumentPtr script = testing::document({ block("s1", BlockType::SceneHeading), block("a1", BlockType::Action),
        block("s2", BlockType::SceneHeading), block("a2", BlockType::Action) });
};

TEST_F(BeatsTest, positions_are_rounded_and_kept_on_the_board)
{
    struct Case {
        double input;
        double stored;
    };
    // Halves round up, and finite values are held between 0 and 20,000. Infinity becomes 0 like
    // NaN; it is not clamped to the far edge.
    Case const cases[] = { { 10.4, 10 }, { 10.5, 11 }, { -3, 0 }, { 25'000, 20'000 },
        { std::numeric_limits<double>::quiet_NaN(), 0 }, { std::numeric_limits<double>::infinity(), 0 } };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.input);
        Created made = add_beat(script, ids, row.input, row.input);
        Beat const& beat = made.document->beats->front();
        EXPECT_EQ(beat.x, row.stored);
        EXPECT_EQ(beat.y, row.stored);
        EXPECT_EQ(beat.color, "sand");
        EXPECT_EQ(beat.id, made.id);
        EXPECT_EQ(beat.id.substr(0, 5), "beat_");
    }
}

TEST_F(BeatsTest, a_full_board_takes_no_more_cards)
{
    Document full = *script;
    // The beats may share an id because the count alone matters here.
    full.beats = std::vector<Beat>(1'000, Beat { .id = "beat" });
    auto document = std::make_shared<Document const>(std::move(full));
    Created made = add_beat(document, ids, 0, 0, "One more");
    EXPECT_EQ(made.document, document);
    EXPECT_EQ(made.id, "");
}

TEST_F(BeatsTest, updating_and_removing)
{
    Created made = add_beat(script, ids, 1, 2, std::string(1'200, 'x'), "sky");
    EXPECT_EQ(made.document->beats->front().text.size(), 1'000u);
    // Fields that are unset keep their value: y stays 2 while x goes from 40.6 to 41.
    DocumentPtr moved = update_beat(made.document, made.id, { .text = "Hook", .x = 40.6, .y = std::nullopt });
    EXPECT_EQ(moved->beats->front(), (Beat { .id = made.id, .text = "Hook", .x = 41, .y = 2, .color = "sky", .scene_id = std::nullopt }));
    EXPECT_EQ(update_beat(moved, made.id, { .text = "Hook" }), moved);
    EXPECT_EQ(update_beat(moved, "beat_none", { .text = "x" }), moved);
    // Removing the last beat removes the list itself, leaving no empty one behind.
    EXPECT_FALSE(remove_beat(moved, made.id)->beats);
    EXPECT_EQ(remove_beat(moved, "beat_none"), moved);
}

TEST_F(BeatsTest, a_beat_becomes_a_scene_after_the_given_one)
{
    Created beat = add_beat(script, ids, 0, 0, "  She   finds\nthe key. ");
    Created scene = scene_from_beat(beat.document, ids, beat.id, "s1");
    Blocks const& blocks = scene.document->blocks;
    // The scene s1 runs up to s2, so heading, synopsis and action go in at index 2 and make 4 + 3
    // = 7 blocks.
    ASSERT_EQ(blocks.size(), 7u);
    EXPECT_EQ(blocks[2]->id, scene.id);
    EXPECT_EQ(blocks[2]->type, BlockType::SceneHeading);
    EXPECT_EQ(blocks[3]->type, BlockType::Synopsis);
    EXPECT_EQ(blocks[3]->text, "She finds the key.");
    EXPECT_EQ(blocks[4]->type, BlockType::Action);
    EXPECT_EQ(blocks[5]->id, "s2");
    EXPECT_EQ(scene.document->beats->front().scene_id, scene.id);
}

TEST_F(BeatsTest, a_blank_beat_makes_no_synopsis_and_an_unknown_scene_means_the_end)
{
    Created beat = add_beat(script, ids, 0, 0, "  ");
    Created scene = scene_from_beat(beat.document, ids, beat.id, "zz");
    Blocks const& blocks = scene.document->blocks;
    ASSERT_EQ(blocks.size(), 6u);
    // ids_of puts a space after each id, so 12 characters cover the four original blocks and leave
    // out the generated ids.
    EXPECT_EQ(ids_of(*scene.document).substr(0, 12), "s1 a1 s2 a2 ");
    EXPECT_EQ(blocks[4]->type, BlockType::SceneHeading);
    EXPECT_EQ(blocks[5]->type, BlockType::Action);

    Created unknown = scene_from_beat(beat.document, ids, "beat_none");
    EXPECT_EQ(unknown.document, beat.document);
    EXPECT_EQ(unknown.id, "");
}

}
}
