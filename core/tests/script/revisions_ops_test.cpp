/*
 * Drives the revision, scene and page operations through Door, by name and with JSON arguments,
 * the way a caller outside the core would. Each test puts a script in the workspace, calls
 * operations, and then looks both at the JSON reply and at the workspace document. A change is
 * answered with a new version number, a call without effect with an unchanged flag, and a refused
 * one with an error text. The clock is fixed, so dates and lock times can be compared exactly.
 */
#include "script/revision_test_script.h"
#include "support/fixed_environment.h"

#include <quillane/door.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

using namespace script::testing;
using script::BlockType;

class RevisionsOpsTest : public ::testing::Test {
protected:
    RevisionsOpsTest()
    {
        // The test framework builds a new fixture for each test, so every one starts from this
        // two-scene script with its own workspace.
        door.workspace().set_document(script::testing::script({ heading("h1"), action("a1"), heading("h2"), action("a2") }));
    }

    // Parses the reply for tests that look at parts of it. Tests that compare the exact text call
    // the door directly.
    Json call(std::string_view op, std::string_view args = "{}") { return Json::parse(door.call(op, args)); }
    // Fetch this again after an operation, since a change puts another document in the workspace.
    script::Document const& document() { return *door.workspace().document(); }

    // 2026-03-07T23:30:05.250Z
    testing::FixedEnvironment environment { 1'772'926'205'250 };
    // Must stay below environment: members are initialised in the order they are declared, and the
    // door is constructed from it.
    Door door { environment };
};

TEST_F(RevisionsOpsTest, an_operation_that_changes_nothing_says_so)
{
    std::uint64_t version = door.workspace().document_version();
    for (std::string_view op : { "pages.unlock", "revisions.clearMarks", "scenes.renumber" }) {
        SCOPED_TRACE(std::string(op));
        // The scenes are numbered first, so that renumbering has nothing left to change. That
        // raises the version, which is why it is read again just below.
        if (op == "scenes.renumber")
            call("scenes.number");
        version = door.workspace().document_version();
        EXPECT_EQ(door.call(op, "{}"), R"({"ok":{"unchanged":true}})");
        EXPECT_EQ(door.workspace().document_version(), version);
    }
    // An id that matches no block is answered as no change. An id that belongs to a block of
    // another type is an error, as the next test shows with a2.
    EXPECT_EQ(door.call("scenes.omit", R"({"headingId":"nope"})"), R"({"ok":{"unchanged":true}})");
}

TEST_F(RevisionsOpsTest, numbering_and_omitting_act_on_the_workspace_document)
{
    std::uint64_t version = door.workspace().document_version();
    EXPECT_EQ(call("scenes.number")["ok"], Json::parse(R"({"version":)" + std::to_string(version + 1) + "}"));
    EXPECT_EQ(scene_numbers(document()), (std::vector<std::string> { "1", "2" }));

    call("scenes.omit", R"({"headingId":"h1"})");
    // Omitting the scene takes out its action a1 but keeps the heading, now flagged as omitted, in
    // its place.
    EXPECT_EQ(block_ids(document()), (std::vector<std::string> { "h1", "h2", "a2" }));
    EXPECT_EQ(document().blocks[0]->omitted, true);

    EXPECT_EQ(door.call("scenes.omit", R"({"headingId":"a2"})"), R"({"error":"Not a scene heading"})");
    EXPECT_EQ(door.call("scenes.omit", "{}"), R"({"error":"scenes.omit needs the argument \"headingId\" as text."})");
}

TEST_F(RevisionsOpsTest, starting_a_revision_defaults_to_todays_date_in_utc)
{
    call("revisions.start");
    // The fixed clock stands at 23:30 UTC, so a date taken in a zone an hour or more ahead would
    // already read March 8.
    EXPECT_EQ(document().revisions, (std::vector<script::RevisionEntry> { { "blue", "2026-03-07" } }));
    call("revisions.start", R"({"date":"2026-04-01"})");
    // Without arguments the header describes the open revision, here the pink one just started.
    // The next call passes its own colour and date, which need no entry in the history.
    EXPECT_EQ(door.call("revisions.header", "{}"), R"({"ok":"PINK REVISIONS 4/1/26"})");
    EXPECT_EQ(door.call("revisions.header", R"({"color":"green-2","date":"2027-11-30"})"),
        R"({"ok":"SECOND GREEN REVISIONS 11/30/27"})");
    EXPECT_EQ(door.call("revisions.start", R"({"date":"April 1"})"),
        R"({"error":"A revision's date is written year-month-day, such as 2026-03-07."})");
    // The refused start must not have added a third entry.
    EXPECT_EQ(document().revisions->size(), 2u);
}

TEST_F(RevisionsOpsTest, locking_takes_the_pages_as_they_fall_and_stamps_the_time)
{
    // 300 short sentences fill about 60 rows, so the action runs onto page 2; the page break puts
    // the second scene on page 3.
    std::string long_action;
    for (int i = 0; i < 300; ++i)
        long_action += "Lena waits. ";
    door.workspace().set_document(script::testing::script({ heading("h1"), action("a1", long_action),
        block(BlockType::PageBreak, "p1"), heading("h2"), action("a2") }));

    Json locked = call("pages.lockWithSceneNumbers");
    ASSERT_TRUE(locked.contains("ok")) << locked.dump();
    // Page 2 opens inside a1 and is marked as continued. Page 3 is recorded as opening with h2,
    // not with the page break in front of it.
    EXPECT_EQ(Json(call("document.get")["ok"]["document"]["pageLock"]), Json::parse(R"({"lockedAt":"2026-03-07T23:30:05.250Z","pages":[
        {"label":"1","firstBlockId":"h1"},{"label":"2","firstBlockId":"a1","continued":true},
        {"label":"3","firstBlockId":"h2"}]})"));
    EXPECT_EQ(scene_numbers(document()), (std::vector<std::string> { "1", "2" }));
    // The first page shows no label; the others are their locked label with a full stop.
    EXPECT_EQ(call("pages.labels")["ok"], Json::parse(R"(["", "2.", "3."])"));

    Json menu = call("revisions.menu", R"({"caretBlockId":"a2"})");
    EXPECT_EQ(menu["ok"]["button"], "Locked");
    EXPECT_EQ(menu["ok"]["lockStatus"], "Pages locked 2026-03-07");
    // The caret is in a2, so the scene is h2, the nearest heading above it.
    EXPECT_EQ(menu["ok"]["omitSceneId"], "h2");

    EXPECT_TRUE(call("pages.unlock")["ok"].contains("version"));
    EXPECT_FALSE(document().page_lock.has_value());
}

TEST_F(RevisionsOpsTest, locking_a_locked_script_again_starts_from_the_pages_without_the_lock)
{
    // Under the old lock the added scene makes page 1A; locking again numbers the pages afresh.
    door.workspace().set_document(script::testing::script({ heading("h1"), action("a1") }));
    call("pages.lock");
    // The document is copied to add blocks, and the copy brings the old lock along. That lock
    // knows a single page, so the page after it becomes 1A.
    auto grown = std::make_shared<script::Document>(*door.workspace().document());
    grown->blocks.push_back(block(BlockType::PageBreak, "p1"));
    grown->blocks.push_back(heading("h2"));
    door.workspace().set_document(grown);
    EXPECT_EQ(call("pages.labels")["ok"], Json::parse(R"(["", "1A."])"));

    call("pages.lock");
    // Had the old lock still counted, the second page would have kept 1A; its label 2 shows that
    // it did not.
    ASSERT_EQ(document().page_lock->pages.size(), 2u);
    EXPECT_EQ(document().page_lock->pages[1].first_block_id, "h2");
    EXPECT_EQ(call("pages.labels")["ok"], Json::parse(R"(["", "2."])"));
}

TEST_F(RevisionsOpsTest, colours_come_in_order_with_names)
{
    Json colours = call("revisions.colours")["ok"];
    ASSERT_EQ(colours.size(), 13u);
    // The hex value is sent under the key colour, beside the id and the display name.
    EXPECT_EQ(colours[0], Json::parse(R"({"id":"white","name":"White","colour":"#FFFFFF"})"));
    EXPECT_EQ(colours[12], Json::parse(R"({"id":"green-2","name":"Second Green","colour":"#BFEFBA"})"));
}

}
}
