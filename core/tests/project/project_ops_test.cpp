/*
 * Sends project and document operations through Door::call and checks the answers, which carry
 * either an ok or an error member. Calls within a test share one door, so a document opened by one
 * call is what a later project.write puts out. The opening operations change the workspace, and
 * their tests therefore look at door.workspace() as well as at the answer.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>
#include <quillane/script/document_json.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

class ProjectOpsTest : public ::testing::Test {
protected:
    // Arguments and answer cross the door as text, so the tests see serialised values. An answer
    // that is not JSON throws here and fails the test.
    Json call(std::string_view op, Json const& args) { return Json::parse(door.call(op, args.dump())); }

    // Must stay above door, which is built from it: members are constructed in declaration order.
    // GoogleTest makes a new fixture object for each test, so no workspace state carries over.
    testing::FixedEnvironment environment;
    Door door { environment };
};

// Members stand in the writer's order, which lets tests compare this text directly with written
// output.
std::string const document_json
    = R"({"id":"doc_9","format":"short","titlePage":{"title":"Harbour"},"blocks":[{"id":"b1","type":"action","text":"Hi"}]})";

TEST_F(ProjectOpsTest, names_come_from_the_title)
{
    // The apostrophe and the slash each become a space. An empty title falls back to the name the
    // caller gives.
    EXPECT_EQ(call("project.name", { { "title", "Lena's Night" } }), Json({ { "ok", "Lena s Night" } }));
    EXPECT_EQ(call("project.downloadName", { { "title", "Act 1/2" } }), Json({ { "ok", "Act 1 2" } }));
    EXPECT_EQ(call("project.downloadName", { { "title", "" }, { "fallback", "breakdown" } }), Json({ { "ok", "breakdown" } }));
}

TEST_F(ProjectOpsTest, read_answers_the_clean_parts_or_the_sentence)
{
    std::string file = R"({"app":"quillane","document":)" + document_json + R"(,"later":[{"id":"u1","text":"x"}]})";
    Json read = call("project.read", { { "text", file }, { "fileName", "Harbour.quillane" } });
    ASSERT_TRUE(read.contains("ok")) << read.dump();
    EXPECT_EQ(read["ok"]["document"]["titlePage"]["title"], "Harbour");
    EXPECT_EQ(read["ok"]["previs"], Json::parse(R"({"media":[],"frames":[]})"));
    EXPECT_EQ(read["ok"]["budget"]["currency"], "USD");
    // done and at were not in the file; the reader fills them in.
    EXPECT_EQ(read["ok"]["later"], Json::parse(R"([{"id":"u1","text":"x","done":false,"at":0}])"));

    EXPECT_EQ(call("project.read", { { "text", "{}" }, { "fileName", "Old.quillane" } }),
        Json({ { "error", "Could not open Old.quillane: Not a Quillane project file." } }));
    Json no_later = call("project.read", { { "text", R"({"app":"quillane","document":)" + document_json + "}" }, { "fileName", "a" } });
    // A missing list stays missing in the answer instead of turning into [].
    EXPECT_FALSE(no_later["ok"].contains("later"));
}

TEST_F(ProjectOpsTest, opening_replaces_the_document_and_a_refused_file_changes_nothing)
{
    // This holds a pointer, so the later comparison shows that the workspace still has the very
    // same document object, not just an equal one.
    auto before = door.workspace().document();
    Json refused = call("project.open", { { "text", "INT. HOUSE" }, { "fileName", "House.quillane" } });
    EXPECT_EQ(refused, Json({ { "error", "Could not open House.quillane. If it's a script, try exporting it as PDF, Final Draft or Word." } }));
    EXPECT_EQ(door.workspace().document(), before);

    Json opened = call("project.open", { { "text", R"({"app":"quillane","document":)" + document_json + "}" }, { "fileName", "H.quillane" } });
    ASSERT_TRUE(opened.contains("ok")) << opened.dump();
    EXPECT_EQ(door.workspace().document()->id, "doc_9");
    EXPECT_EQ(opened["ok"]["version"], door.workspace().document_version());
}

TEST_F(ProjectOpsTest, document_open_goes_through_the_reader)
{
    auto before = door.workspace().document();
    // Unlike project.open, this answers with the reader's bare error, without a file name or the
    // export hint, even for text that is not JSON.
    EXPECT_EQ(call("document.open", { { "text", R"({"id":"d","format":"feature","blocks":[{"id":"b1","type":"action"}]})" } }),
        Json({ { "error", "Block 1 text is missing or too long" } }));
    EXPECT_EQ(call("document.open", { { "text", "not json" } }), Json({ { "error", "Not a Quillane document" } }));
    EXPECT_EQ(door.workspace().document(), before);

    Json opened = call("document.open", { { "text", document_json } });
    ASSERT_TRUE(opened.contains("ok")) << opened.dump();
    EXPECT_EQ(script::document_json_text(*door.workspace().document()), document_json);
    // The unchanged member is left out when the document was replaced; it is not sent as false.
    EXPECT_FALSE(opened["ok"].contains("unchanged"));

    // The same document again is no step: a co-writer's copy of what is here leaves nothing to undo.
    std::int64_t steps = call("workspace.history", Json::object())["ok"]["undoSteps"];
    Json again = call("document.open", { { "text", document_json } });
    EXPECT_EQ(again["ok"]["unchanged"], true);
    // Version and undo count must hold together: a raised version without a step would report a
    // change that did not happen.
    EXPECT_EQ(again["ok"]["version"], opened["ok"]["version"]);
    EXPECT_EQ(call("workspace.history", Json::object())["ok"]["undoSteps"], steps);
}

TEST_F(ProjectOpsTest, stored_parts_read_through_their_readers)
{
    EXPECT_EQ(call("project.readPrevis", { { "text", R"({"media":[{"id":"m_1"},{"id":1}],"frames":[]})" } }),
        Json::parse(R"({"ok":{"media":[{"id":"m_1"}],"frames":[]}})"));
    // Broken JSON gets the same error as a wrong shape, and so does the empty text below.
    EXPECT_EQ(call("project.readPrevis", { { "text", "{" } }), Json({ { "error", "Bad previs data" } }));
    EXPECT_EQ(call("project.readLaterList", { { "text", R"([{"id":"u1","text":"x","done":true}])" } }),
        Json::parse(R"({"ok":[{"id":"u1","text":"x","done":true,"at":0}]})"));
    EXPECT_EQ(call("project.readLaterList", { { "text", "" } }), Json({ { "error", "Bad list" } }));
}

TEST_F(ProjectOpsTest, write_gives_the_project_text_of_the_current_document)
{
    // project.write takes the document from the workspace and the other parts from its arguments,
    // so the document has to be opened first.
    call("document.open", { { "text", document_json } });
    Json written = call("project.write", { { "later", Json::parse(R"([{"id":"u1","text":"x","done":true,"at":5}])") } });
    EXPECT_EQ(written["ok"],
        R"({"app":"quillane","version":1,"document":)" + document_json + R"(,"previs":{"media":[],"frames":[]},)"
        R"("production":{"tags":[],"elements":[],"sceneBreakdowns":[],"contacts":[],"locations":[],"schedules":[],"callSheets":[],"shots":[],"editNotes":[],"vfxShots":[],"musicCues":[],"deliverables":[]},)"
        R"("budget":{"currency":"USD","contingencyPct":10,"lines":[]},"later":[{"id":"u1","text":"x","done":true,"at":5}]})");
    // An empty object lacks both lists and is refused, while leaving previs out, as above, writes
    // empty lists.
    EXPECT_EQ(call("project.write", { { "previs", Json::object() } }), Json({ { "error", "Bad previs data" } }));
}

}
}
