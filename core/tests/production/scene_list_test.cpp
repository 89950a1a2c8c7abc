/*
 * Checks the scene list drawn from a script. Each test builds a document in memory, and scenes_of
 * paginates it and hands both to scene_list. The results are compared field by field or as JSON,
 * for screenplay headings, for shot rows where there is no heading, and for a commercial and a
 * novel.
 */
#include "support/script_builder.h"

#include <quillane/layout/pagination.h>
#include <quillane/production/scene_list.h>

#include <gtest/gtest.h>

namespace quillane::production {
namespace {

using script::BlockType;
using testing::block;

SceneList scenes_of(script::DocumentPtr const& document)
{
    return scene_list(*document, layout::paginate(document));
}

script::BlockPtr row(std::string id, std::string text, std::string audio, std::optional<double> seconds = {})
{
    return std::make_shared<script::Block const>(
        script::Block { .id = std::move(id), .type = BlockType::AvRow, .text = std::move(text), .audio = std::move(audio), .seconds = seconds });
}

TEST(SceneListTest, screen_formats_list_their_headings)
{
    // The lower-case text comes back in upper case. CAR becomes the location and LATER the time,
    // while MOVING shows only in the heading.
    auto numbered = std::make_shared<script::Block const>(
        script::Block { .id = "h2", .type = BlockType::SceneHeading, .text = "int./ext. car -- moving - later", .scene_number = "12A", .omitted = true });
    // The action block before the first heading opens no scene, and " maya " and "MAYA" count as
    // one speaker.
    auto scenes = scenes_of(testing::document({ block("n", BlockType::Action, "Before anything."),
        block("h1", BlockType::SceneHeading, "EXT. ROOF - NIGHT"), block("c1", BlockType::Character, " maya "),
        block("d1", BlockType::Dialogue, "Hi."), block("c2", BlockType::Character, "THEO"), block("c3", BlockType::Character, "MAYA"),
        numbered, block("h3", BlockType::SceneHeading, "MONTAGE") }));
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scene_list_json(scenes).dump(),
        R"([{"id":"h1","heading":"EXT. ROOF - NIGHT","setting":"EXT","location":"ROOF","time":"NIGHT","page":1,"eighths":1,"speaking":["MAYA","THEO"],"omitted":false},)"
        R"({"id":"h2","number":"12A","heading":"INT./EXT. CAR -- MOVING - LATER","setting":"INT/EXT","location":"CAR","time":"LATER","page":1,"eighths":1,"speaking":[],"omitted":true},)"
        R"({"id":"h3","heading":"MONTAGE","setting":"UNKNOWN","page":1,"eighths":1,"speaking":[],"omitted":false}])");
    EXPECT_EQ(scene_label_number(scenes, 1), "12A");
    // The scene at index 2 has no number of its own, so its position, 2 + 1, stands in.
    EXPECT_EQ(scene_label_number(scenes, 2), "3");
}

TEST(SceneListTest, shot_rows_stand_in_when_a_screenplay_has_no_heading)
{
    std::string long_text(70, 'x');
    // Line breaks and runs of spaces in the text fold to one space. In the audio, ANNCR loses its
    // (V.O.) and is listed once, and SFX is not taken for a speaker.
    auto scenes = scenes_of(testing::document({ row("r1", "ext.  beach\n wide", "ANNCR (V.O.): Buy now.\nSFX: Waves.\nMIA: Yes!\nANNCR: Again.", 6),
        row("r2", long_text, ""), row("r3", "  ", "") }));
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[0].heading, "SHOT 1: ext. beach wide");
    EXPECT_EQ(scenes[0].setting, "EXT");
    EXPECT_EQ(scenes[0].speaking, (std::vector<std::string> { "ANNCR", "MIA" }));
    EXPECT_EQ(scenes[0].seconds, 6);
    EXPECT_EQ(scenes[0].eighths, 0);
    // The 70 characters are cut to 57 plus three dots, 60 in all, not counting the SHOT 2 prefix.
    EXPECT_EQ(scenes[1].heading, "SHOT 2: " + std::string(57, 'x') + "...");
    EXPECT_EQ(scenes[2].heading, "SHOT 3");
}

TEST(SceneListTest, a_commercial_lists_its_rows_and_prose_lists_nothing)
{
    // A commercial's heading is the first line of the row's text; 30 seconds shows as :30 and 75
    // as 1:15.
    auto scenes = scenes_of(testing::document({ row("r1", "Open on a kitchen\nthen more", "", 30), row("r2", "", "", 75) },
        script::FormatId::Commercial));
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scene_list_json(scenes).dump(),
        R"([{"id":"r1","number":"1","heading":"Open on a kitchen","setting":"UNKNOWN","time":":30","page":1,"eighths":1,"speaking":[],"omitted":false},)"
        R"({"id":"r2","number":"2","heading":"Shot 2","setting":"UNKNOWN","time":"1:15","page":1,"eighths":1,"speaking":[],"omitted":false}])");
    EXPECT_TRUE(scenes_of(testing::document({ block("h", BlockType::SceneHeading, "INT. A") }, script::FormatId::Novel)).empty());
}

}
}
