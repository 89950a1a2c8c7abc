/*
 * Drives the production, budget, breakdown and gear operations from outside, as named calls with
 * JSON arguments and JSON replies. A reply holds either "ok" with the result or "error" with a
 * message. The fixture's door keeps its state between calls, so the steps of a test build on one
 * another and their order matters, above all around undo and redo.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

class ProductionOpsTest : public ::testing::Test {
protected:
    testing::FixedEnvironment environment;
    // Built from the environment, so it must stay declared after it: members are constructed in
    // order of declaration.
    Door door { environment };

    // Arguments and reply both pass through text, so the tests see the same JSON as a caller
    // would.
    Json call(std::string_view op, Json const& args = Json::object())
    {
        return Json::parse(door.call(op, args.dump()));
    }

    // Turns a one-scene script into a document, wraps it as a project and opens that, which gives
    // the tests scene and block ids to tag. A failed ASSERT in here returns from this helper only,
    // not from the test that called it.
    void open_roof()
    {
        std::string fountain = "EXT. ROOF - NIGHT\n\nMaya drops the GUN.\n";
        Json document = call("fountain.read", { { "text", fountain } })["ok"];
        ASSERT_TRUE(document.is_object()) << document;
        Json project = { { "app", "quillane" }, { "version", 1 }, { "document", document } };
        ASSERT_TRUE(call("project.open", { { "text", project.dump() }, { "fileName", "Roof.quillane" } }).contains("ok"));
    }
};

TEST_F(ProductionOpsTest, updates_go_through_the_rules_and_undo)
{
    Json put = call("production.update", { { "collection", "contacts" }, { "record", { { "id", "c1" }, { "name", "Ada" }, { "role", "Cast" } } } });
    ASSERT_TRUE(put.contains("ok")) << put;
    // Json writes its keys in alphabetical order, so the expected strings follow that and not the
    // order sent.
    EXPECT_EQ(put["ok"]["production"]["contacts"].dump(), R"([{"id":"c1","name":"Ada","role":"Cast"}])");

    // A field the rule would drop refuses the whole change.
    Json refused = call("production.update",
        { { "collection", "contacts" }, { "id", "c1" }, { "fields", { { "email", std::string(201, 'e') } } } });
    EXPECT_EQ(refused.dump(), R"({"error":"That change doesn't fit the production record, so nothing was changed."})");
    EXPECT_EQ(call("production.update", { { "collection", "spaceships" }, { "id", "x" } }).dump(),
        R"({"error":"There is no such list in the production record."})");

    // Fields are merged into the stored contact: phone is added, role is untouched, and an empty
    // name is kept as a value.
    Json fields = call("production.update", { { "collection", "contacts" }, { "id", "c1" }, { "fields", { { "name", "" }, { "phone", "555" } } } });
    EXPECT_EQ(fields["ok"]["production"]["contacts"].dump(), R"([{"id":"c1","name":"","phone":"555","role":"Cast"}])");
    // A scene breakdown left with only its scene id is removed.
    call("production.update", { { "collection", "sceneBreakdowns" }, { "id", "s1" }, { "fields", { { "notes", "Wet" } } } });
    // Null clears a field. Notes was the only one besides the scene id, so the record goes with
    // it.
    Json emptied = call("production.update", { { "collection", "sceneBreakdowns" }, { "id", "s1" }, { "fields", { { "notes", nullptr } } } });
    EXPECT_EQ(emptied["ok"]["production"]["sceneBreakdowns"].dump(), "[]");

    // Undo takes back just the last update, the clearing of the notes.
    ASSERT_TRUE(call("workspace.undo", { { "delta", false } }).contains("ok"));
    EXPECT_EQ(call("production.get")["ok"]["production"]["sceneBreakdowns"].dump(), R"([{"notes":"Wet","sceneId":"s1"}])");
    // An id with neither a record nor fields deletes that record.
    Json removed = call("production.update", { { "collection", "contacts" }, { "id", "c1" } });
    EXPECT_EQ(removed["ok"]["production"]["contacts"].dump(), "[]");
}

TEST_F(ProductionOpsTest, loading_reads_the_records_and_moves_paperwork)
{
    // A value of the wrong shape reads as the empty record with its defaults, not as an error.
    EXPECT_EQ(call("production.read", { { "value", { 1, 2 } } })["ok"]["tags"].dump(), "[]");
    EXPECT_EQ(call("budget.read", { { "value", "text" } })["ok"]["currency"], "USD");
    Json loaded = call("production.load",
        { { "production", { { "tags", { { { "id", "t" } } } }, { "paperwork", { { { "id", "pw" }, { "kind", "other" }, { "title", "T" }, { "status", "needed" } } } } } },
            { "budget", { { "currency", "EUR" } } } });
    EXPECT_FALSE(loaded["ok"]["production"].contains("paperwork"));
    EXPECT_EQ(loaded["ok"]["production"]["tags"].dump(), "[]");
    EXPECT_EQ(loaded["ok"]["budget"].dump(),
        R"({"contingencyPct":10,"currency":"EUR","lines":[],"paperwork":[{"id":"pw","kind":"other","status":"needed","title":"T"}]})");
    // Loading sets the starting state and is no step of its own, so there is nothing to undo.
    EXPECT_EQ(call("workspace.history")["ok"]["canUndo"], false);
}

TEST_F(ProductionOpsTest, records_that_arrive_late_replace_only_what_is_given_as_one_step)
{
    call("production.load", { { "budget", { { "currency", "EUR" } } } });
    Json opened = call("production.open", { { "production", { { "contacts", { { { "id", "c1" }, { "name", "Ada" }, { "role", "Cast" } } } } } } });
    EXPECT_EQ(opened["ok"]["production"]["contacts"].dump(), R"([{"id":"c1","name":"Ada","role":"Cast"}])");
    // The call gave no budget, so the currency loaded before it stays.
    EXPECT_EQ(opened["ok"]["budget"]["currency"], "EUR");
    ASSERT_TRUE(call("workspace.undo", { { "delta", false } }).contains("ok"));
    EXPECT_EQ(call("production.get")["ok"]["production"]["contacts"].dump(), "[]");

    // The project file is written from the workspace's records.
    call("workspace.redo", { { "delta", false } });
    // The reply carries the whole file as one string, hence the second parse.
    Json written = Json::parse(call("project.write")["ok"].get<std::string>());
    EXPECT_EQ(written["production"]["contacts"].dump(), R"([{"id":"c1","name":"Ada","role":"Cast"}])");
    EXPECT_EQ(written["budget"]["currency"], "EUR");
}

TEST_F(ProductionOpsTest, tagging_through_the_door)
{
    open_roof();
    Json scenes = call("production.scenes")["ok"];
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["setting"], "EXT");
    std::string scene = scenes[0]["id"];
    // Block 0 is the scene heading, so block 1 is the action line.
    std::string action = call("workspace.editorDocument")["ok"]["document"]["blocks"][1]["id"];

    // Offsets count from zero and the end is exclusive: in "Maya drops the GUN." the G is at 15,
    // the N at 17, and the end is 18.
    Json tagged = call("breakdown.tagSelection", { { "blockId", action }, { "start", 15 }, { "end", 18 }, { "category", "props" } });
    ASSERT_TRUE(tagged.contains("ok")) << tagged;
    EXPECT_EQ(tagged["ok"]["added"], 1);
    Json marks = call("breakdown.tagMarks")["ok"];
    EXPECT_EQ(marks[action].dump(), R"([{"category":"props","color":"#8E24AA","end":18,"label":"Props","start":15,"tagId":")"
            + tagged["ok"]["production"]["tags"][0]["id"].get<std::string>() + R"("}])");
    // The heading yields the first two flags and the action line the third; "words" quotes the
    // text that matched.
    EXPECT_EQ(call("breakdown.suggestFlags")["ok"].dump(),
        R"([{"flag":"night_exterior","sceneId":")" + scene + R"(","words":"EXT. ROOF - NIGHT"},{"flag":"heights","sceneId":")" + scene
            + R"(","words":"ROOF"},{"flag":"weapons","sceneId":")" + scene + R"(","words":"GUN"}])");
    Json category = call("breakdown.addCategory", { { "label", "Drones" } });
    EXPECT_EQ(category["ok"]["id"], "custom:drones");
    EXPECT_EQ(call("breakdown.categories")["ok"].back()["color"], "#5C8A8A");
    // Only the new category is undone. The tag was an earlier step, so it is still there for the
    // checks below.
    ASSERT_TRUE(call("workspace.undo", { { "delta", false } }).contains("ok"));
    EXPECT_EQ(call("breakdown.categories")["ok"].size(), 23u);
    EXPECT_EQ(call("breakdown.tagsOfScene", { { "sceneId", scene } })["ok"][0]["label"], "Props");
    // The catalogue writes its pages as reports do.
    Json entry = call("breakdown.catalogue", { { "category", "props" } })["ok"][0];
    EXPECT_EQ(entry["eighths"], 1);
    EXPECT_EQ(entry["pages"], "1/8");
}


TEST_F(ProductionOpsTest, gear_is_added_as_an_unnamed_camera_item)
{
    Json added = call("gear.add")["ok"];
    std::string id = added["id"];
    EXPECT_TRUE(id.starts_with("gr"));
    EXPECT_EQ(added["production"]["gear"],
        Json::array({ { { "id", id }, { "department", "camera" }, { "name", "" }, { "qty", 1 }, { "status", "needed" } } }));
    // A second call reads the item back, which shows that it was stored and not merely returned.
    EXPECT_EQ(call("production.get")["ok"]["production"]["gear"][0]["id"], id);
}

}
}
