#include "support/fixed_environment.h"

#include <quillane/door.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

// Through the door, as the interface calls it: a two-scene script, a first pass, the day's sheet.
class CallSheetOpsTest : public ::testing::Test {
protected:
    testing::FixedEnvironment environment;
    Door door { environment };

    Json call(std::string_view op, Json const& args = Json::object())
    {
        return Json::parse(door.call(op, args.dump()));
    }

    void SetUp() override
    {
        std::string fountain = "Title: Roof\n\nINT. KITCHEN - DAY\n\nMAYA\nNow.\n\nEXT. ROOF - NIGHT\n\nJO\nLater.\n";
        Json document = call("fountain.read", { { "text", fountain } })["ok"];
        Json project = { { "app", "quillane" }, { "version", 1 }, { "document", document } };
        ASSERT_TRUE(call("project.open", { { "text", project.dump() }, { "fileName", "Roof.quillane" } }).contains("ok"));
        ASSERT_TRUE(call("schedule.firstPass").contains("ok"));
        ASSERT_TRUE(call("cast.addSpeakingParts").contains("ok"));
    }
};

TEST_F(CallSheetOpsTest, drafting_printing_and_weather_through_the_door)
{
    Json days = call("schedule.days")["ok"]["days"];
    ASSERT_FALSE(days.empty());
    std::string day = days[0]["id"];
    Json drafted = call("callSheet.draft", { { "dayId", day } });
    ASSERT_TRUE(drafted.contains("ok")) << drafted;
    EXPECT_EQ(drafted["ok"]["production"]["callSheets"][0]["id"], "cs_" + day);
    EXPECT_EQ(call("callSheet.draft", { { "dayId", "day_x" } }).dump(), R"({"error":"That day isn't on the stripboard."})");

    Json plan = call("callSheet.weatherPlan", { { "dayId", day }, { "origin", "https://api.open-meteo.com" } });
    EXPECT_EQ(plan["ok"]["enabled"], false);
    EXPECT_EQ(plan["ok"]["title"], "Give the day a date on the stripboard first");

    auto reply = door.call_bytes("pdf.callSheet", Json { { "dayId", day } }.dump(), {});
    EXPECT_EQ(reply.json, R"({"ok":{"fileName":"Roof - Day 1.pdf"}})");
    EXPECT_GT(reply.bytes.size(), 500u);

    EXPECT_EQ(call("callSheet.shiftClock", { { "text", "0:30" }, { "minutes", -60 } }).dump(), R"({"ok":"23:30"})");
    EXPECT_EQ(call("weather.forecastUrl", { { "origin", "http://api.open-meteo.com" }, { "lat", 1 }, { "lon", 2 },
                   { "date", "2026-06-21" } })["error"],
        "The weather service's address must start with https:// (http:// only for this computer), so coordinates "
        "never travel in the clear.");
    Json places = call("weather.readPlaces", { { "status", 200 },
        { "body", R"({"results":[{"name":"Houston","latitude":29.76,"longitude":-95.36,"admin1":"Texas","country":"United States"}]})" } });
    EXPECT_EQ(places["ok"][0]["label"], "Houston, Texas, United States");
}

TEST_F(CallSheetOpsTest, casting_through_the_door_is_one_undo_step)
{
    Json parts = call("casting.parts")["ok"];
    ASSERT_EQ(parts.size(), 2u);
    Json added = call("casting.addCandidate", { { "part", "MAYA" }, { "name", "Ana" } });
    std::string id = added["ok"]["id"];
    Json cast = call("casting.castAs", { { "candidateId", id } });
    EXPECT_EQ(cast["ok"]["message"], "Ana cast as MAYA, and added to cast and crew.");
    EXPECT_EQ(cast["ok"]["production"]["contacts"][0]["name"], "Ana");
    ASSERT_TRUE(call("workspace.undo").contains("ok"));
    EXPECT_EQ(call("production.get")["ok"]["production"]["contacts"][0]["name"], "");
}

}
}
