/*
 * Drives the schedule, approval and production operations from outside, as named calls that pass
 * JSON text in and out of one Door. SetUp opens a project of three scenes, so a test begins with a
 * script but no schedule, and calls that need one answer with an error until schedule.firstPass
 * has run. The project stays open in the Door between calls, so their order within a test matters.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>
#include <quillane/layout/page_numbers.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

class ScheduleOpsTest : public ::testing::Test {
protected:
    // Must stay above door, which is built from it: members are initialised in the order they are
    // declared.
    testing::FixedEnvironment environment;
    Door door { environment };

    // A reply carries its result under "ok", or a text under "error" when the call can't be
    // carried out, such as moving a strip with no schedule.
    Json call(std::string_view op, Json const& args = Json::object())
    {
        return Json::parse(door.call(op, args.dump()));
    }

    void SetUp() override
    {
        std::string fountain;
        for (char const* heading : { "INT. KITCHEN - DAY", "EXT. ROOF - NIGHT", "INT. KITCHEN - NIGHT" })
            fountain += std::string(heading) + "\n\nMaya waits.\n\nMAYA\nNow.\n\n";
        Json document = call("fountain.read", { { "text", fountain } })["ok"];
        Json project = { { "app", "quillane" }, { "version", 1 }, { "document", document } };
        ASSERT_TRUE(call("project.open", { { "text", project.dump() }, { "fileName", "Roof.quillane" } }).contains("ok"));
    }

    // Sums up the board as labels and scene counts, as in "Day 1:1 Day 2:1 ", so one comparison
    // covers the whole board.
    std::string board()
    {
        std::string out;
        Json days = call("schedule.days");
        EXPECT_TRUE(days.contains("ok")) << days;
        for (auto const& day : days["ok"]["days"])
            out += day["label"].get<std::string>() + ":" + std::to_string(day["sceneIds"].size()) + " ";
        return out;
    }
};

TEST_F(ScheduleOpsTest, board_changes_are_one_undo_step_each)
{
    EXPECT_EQ(call("schedule.moveStrip", { { "from", 0 }, { "to", 1 } }).dump(),
        R"({"error":"There is no schedule yet: draft one from the script first."})");
    // A limit of 1 leaves one scene to a day: the strips are scene, break, scene, break, scene,
    // break.
    Json drafted = call("schedule.firstPass", { { "name", "Shooting schedule" }, { "limit", 1 } });
    ASSERT_TRUE(drafted.contains("ok")) << drafted;
    EXPECT_EQ(drafted["ok"]["production"]["schedules"][0]["name"], "Shooting schedule");
    EXPECT_EQ(board(), "Day 1:1 Day 2:1 Day 3:1 ");

    // Strip 0 is scene 1. Taken out and put back at index 2, it lands behind Day 1's break and Day
    // 2's first scene, so Day 1 stays on the board with no scenes.
    Json moved = call("schedule.moveStrip", { { "from", 0 }, { "to", 2 } });
    EXPECT_EQ(moved["ok"]["message"], "Moved scene 1 to Day 2.");
    EXPECT_EQ(board(), "Day 1:0 Day 2:2 Day 3:1 ");
    // Strip 0 is now Day 1's break. Without it the next break closes both groups and the days are
    // numbered again, which gives Day 1 its 0 + 2 scenes.
    Json merged = call("schedule.mergeDay", { { "index", 0 } });
    EXPECT_EQ(merged["ok"]["message"], "Merged Day 1 with the next day.");
    EXPECT_EQ(board(), "Day 1:2 Day 2:1 ");

    // An index off the board changes nothing and adds no undo step.
    auto version = merged["ok"]["version"];
    Json refused = call("schedule.endDay", { { "index", 99 } });
    EXPECT_EQ(refused["ok"]["version"], version);
    EXPECT_FALSE(refused["ok"].contains("message"));
    EXPECT_EQ(call("schedule.setDate", { { "dayId", "nope" }, { "date", "2026-01-05" } })["ok"]["version"], version);

    // Two undos lead back through the merge and the move to the draft, which shows that the
    // refused calls after the merge left no step.
    ASSERT_TRUE(call("workspace.undo", { { "delta", false } }).contains("ok"));
    EXPECT_EQ(board(), "Day 1:0 Day 2:2 Day 3:1 ");
    ASSERT_TRUE(call("workspace.undo", { { "delta", false } }).contains("ok"));
    EXPECT_EQ(board(), "Day 1:1 Day 2:1 Day 3:1 ");

    std::string first_day = call("schedule.days")["ok"]["days"][0]["id"];
    call("schedule.setDate", { { "dayId", first_day }, { "date", "2026-01-05" } });
    Json dated = call("schedule.days")["ok"];
    EXPECT_EQ(dated["dates"].dump(), R"(["2026-01-05"])");
    // Views show these texts as they come; the weekday is the date's own, in any time zone.
    EXPECT_EQ(dated["days"][0]["shortDate"], "Mon, Jan 5");
    EXPECT_EQ(dated["days"][0]["pages"], layout::eighths_text(dated["days"][0]["eighths"].get<int>()));
    EXPECT_FALSE(dated["days"][1].contains("shortDate"));
    // Maya speaks in all three scenes, one a day, so she starts on the first day and finishes on
    // the third.
    EXPECT_EQ(call("schedule.dayOutOfDays")["ok"]["rows"][0].dump(), R"({"codes":["SW","W","WF"],"name":"MAYA"})");
    EXPECT_EQ(call("schedule.conflicts")["ok"].dump(), "[]");
}

TEST_F(ScheduleOpsTest, sign_off_then_a_move_shows_changed_since)
{
    EXPECT_EQ(call("approval.signOff", { { "subject", "schedule" } }).dump(),
        R"({"error":"There is no schedule yet: draft one from the script first."})");
    call("schedule.firstPass");
    Json none = call("approval.latest", { { "subject", "schedule" } });
    EXPECT_EQ(none["ok"].dump(), R"({"approval":null,"changed":false})");
    Json signed_off = call("approval.signOff", { { "subject", "schedule" }, { "name", "Ada" } });
    ASSERT_TRUE(signed_off.contains("ok")) << signed_off;
    Json approval = signed_off["ok"]["production"]["approvals"][0];
    EXPECT_EQ(approval["label"], "Draft schedule");
    EXPECT_EQ(approval["fingerprint"], call("approval.fingerprint", { { "subject", "schedule" } })["ok"]);
    EXPECT_EQ(call("approval.latest", { { "subject", "schedule" } })["ok"]["changed"], false);
    // The approval keeps the fingerprint taken at sign-off; moving a strip alters the schedule's
    // current one, and the difference sets changed.
    call("schedule.moveStrip", { { "from", 0 }, { "to", 2 } });
    EXPECT_EQ(call("approval.latest", { { "subject", "schedule" } })["ok"]["changed"], true);

    EXPECT_EQ(call("approval.signOff", { { "subject", "script" } })["ok"]["production"]["approvals"][1]["by"], "Producer");
    EXPECT_TRUE(call("approval.fingerprint", { { "subject", "budget" } }).contains("ok"));
    EXPECT_EQ(call("approval.fingerprint", { { "subject", "callsheet" } }).dump(),
        R"({"error":"Only the script, a schedule or the budget can be signed off."})");
    // With no alerts the list between the two texts is empty and only its blank lines remain.
    EXPECT_EQ(call("schedule.changeMessage", { { "alerts", Json::array() }, { "title", "Roof" } })["ok"],
        "Roof: schedule changes\n\n\nThe latest call sheet has the details.");
}


// The interface's test of the WebAssembly core expects the same value.
TEST_F(ScheduleOpsTest, a_budget_fingerprint_survives_a_save_and_reload)
{
    Json budget = Json::parse(R"({"lines":[{"id":"bl1","account":"1100","description":"Crew","quantity":10.0,"units":"days","rate":25000},
        {"id":"bl2","account":"1100","description":"Gear","quantity":1.15,"units":"each","rate":999}]})");
    call("production.load", { { "budget", budget } });
    Json first = call("approval.fingerprint", { { "subject", "budget" } });
    call("production.load", { { "budget", Json::parse(call("production.get")["ok"]["budget"].dump()) } });
    EXPECT_EQ(call("approval.fingerprint", { { "subject", "budget" } }), first);
    // Pins the budget's text form and the hash together: a change in either alters this value, and
    // approvals already saved would then compare as changed.
    EXPECT_EQ(first["ok"], "ae63b145e7e1f6ab");
    budget["lines"][0]["quantity"] = 10;
    call("production.load", { { "budget", budget } });
    EXPECT_EQ(call("approval.fingerprint", { { "subject", "budget" } }), first) << "10 and 10.0 are one number";
}

}
}
