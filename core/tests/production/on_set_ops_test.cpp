/*
 * Drives shots, takes and scene progress through the door's text interface, from an opened project
 * to the totals of a day. Requests and answers are JSON, and an answer carries either "ok" with
 * the result or "error" with a message. The calls share one open project, so their order matters:
 * the undo and the counts below depend on what was done before them.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

// Through the door, as the on-set place calls it: a two-scene script and a first pass of the board.
class OnSetOpsTest : public ::testing::Test {
protected:
    // Declared before the door, which is constructed from it; members are initialised in the order
    // they are declared.
    testing::FixedEnvironment environment;
    Door door { environment };

    Json call(std::string_view op, Json const& args = Json::object())
    {
        return Json::parse(door.call(op, args.dump()));
    }

    void SetUp() override
    {
        // The numbers between # signs are Fountain's explicit scene numbers, which is why shots in
        // the first scene are called 12A and 12B.
        std::string fountain = "Title: Roof\n\nINT. KITCHEN - DAY #12#\n\nMAYA\nNow.\n\nEXT. ROOF - NIGHT #13#\n\nJO\nLater.\n";
        Json document = call("fountain.read", { { "text", fountain } })["ok"];
        Json project = { { "app", "quillane" }, { "version", 1 }, { "document", document } };
        ASSERT_TRUE(call("project.open", { { "text", project.dump() }, { "fileName", "Roof.quillane" } }).contains("ok"));
        ASSERT_TRUE(call("schedule.firstPass").contains("ok"));
    }
};

TEST_F(OnSetOpsTest, shots_takes_and_the_days_totals_through_the_door)
{
    Json scenes = call("production.scenes")["ok"];
    std::string const scene = scenes[0]["id"];
    Json first = call("shots.add", { { "sceneId", scene } });
    ASSERT_TRUE(first.contains("ok")) << first;
    Json second = call("shots.add", { { "sceneId", scene } })["ok"];
    EXPECT_EQ(second["production"]["shots"][1]["number"], "12B");
    EXPECT_EQ(call("shots.add", { { "sceneId", "gone" } })["error"], "That scene is no longer in the script.");
    // Adding a shot is one step to undo.
    ASSERT_TRUE(call("workspace.undo").contains("ok"));
    EXPECT_EQ(call("production.get")["ok"]["production"]["shots"].size(), 1u);

    std::string const day = call("schedule.days")["ok"]["days"][0]["id"];
    // The slate is typed in lower case but kept as 12A, and the three takes on it are numbered 1,
    // 2 and 3.
    for (bool circled : { false, false, true })
        ASSERT_TRUE(call("takes.log", { { "sceneId", scene }, { "dayId", day }, { "slate", "12a" }, { "circled", circled } }).contains("ok"));
    Json takes = call("production.get")["ok"]["production"]["takes"];
    ASSERT_EQ(takes.size(), 3u);
    EXPECT_EQ(takes[2]["take"], 3);
    EXPECT_EQ(takes[2]["circled"], true);

    Json removed = call("takes.remove", { { "takeId", takes[0]["id"] } })["ok"];
    EXPECT_EQ(removed["message"], "Take 12A-1 removed.");
    ASSERT_TRUE(call("takes.restore", { { "take", removed["take"] } }).contains("ok"));

    // Marking every scene of the day done makes the pages shot equal those scheduled, so the
    // difference is 0 however many scenes the first pass put there.
    for (auto const& id : call("schedule.days")["ok"]["days"][0]["sceneIds"])
        ASSERT_TRUE(call("onset.setProgress", { { "dayId", day }, { "sceneId", id }, { "progress", "done" } }).contains("ok"));
    Json progress = call("onset.dayProgress", { { "dayId", day } })["ok"];
    EXPECT_EQ(progress["takes"], 3);
    EXPECT_EQ(progress["circled"], 1);
    EXPECT_EQ(progress["pages"]["shot"], progress["pages"]["scheduled"]);
    EXPECT_EQ(progress["aheadEighths"], 0);
    EXPECT_EQ(progress["pages"]["ahead"], "0/8");
}

}
}
