/*
 * Runs the editing operations through the door and checks the document, version, undo history and
 * answers that come back. Each test loads a small script, sends operations as JSON and reads the
 * outcome with further calls. The core remembers the document the editor was last told about and
 * measures deltas from there; handing out a delta moves that point on. The grouping key and the
 * time of a change decide whether it joins the undo step before it.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace quillane {
namespace {

// In milliseconds, the unit of `at`; the tests add gaps such as 999 or 1'000 to it.
constexpr std::int64_t t0 = 1'767'225'600'000;

// Drives the core as the script editor does: edit lists with a grouping key and a time, undo and redo.
class EditorChangeTest : public ::testing::Test {
protected:
    testing::FixedEnvironment environment { t0 };
    // Built from the environment, so it has to be declared after it.
    Door door { environment };

    Json call(std::string_view op, Json const& args = Json::object()) { return Json::parse(door.call(op, args.dump())); }
    // A refused call fails the test but does not stop it: the lookup then yields null, and checks
    // further down may fail as well.
    Json ok(std::string_view op, Json const& args = Json::object())
    {
        Json answer = call(op, args);
        EXPECT_TRUE(answer.contains("ok")) << op << ": " << answer.dump();
        return answer["ok"];
    }

    // Each read goes to the core, so it shows the document as it is now and not what the editor
    // was last told.
    Json document() { return call("document.get")["ok"]["document"]; }
    std::int64_t version() { return call("document.get")["ok"]["version"].get<std::int64_t>(); }
    std::string text_of(std::size_t index) { return document()["blocks"][index]["text"].get<std::string>(); }
    Json history() { return ok("workspace.history"); }

    // Replaces the blank script by these blocks (id, type, text) and forgets how it got there, as
    // opening a file would; the editor starts from it.
    void start_script(std::vector<std::array<std::string, 3>> const& blocks)
    {
        Json json_blocks = Json::array();
        for (auto const& [id, type, text] : blocks)
            json_blocks.push_back({ { "id", id }, { "type", type }, { "text", text } });
        Json file { { "id", "doc_1" }, { "format", "feature" }, { "titlePage", Json::object() }, { "blocks", json_blocks } };
        ok("document.open", { { "text", file.dump() } });
        ok("workspace.editorDocument");
    }

    // Sends the block's whole new text, not just the added character, under the key that lets
    // keystrokes in this block join into one step; `at` is the time the core compares.
    Json type_in(std::string const& block_id, std::string const& text, std::int64_t at)
    {
        Json edits = Json::array({ { { "kind", "update" }, { "blockId", block_id }, { "changes", { { "text", text } } } } });
        return ok("workspace.editorChange", { { "edits", edits }, { "groupKey", "type:" + block_id }, { "at", at } });
    }

    // Indexes 0 to 3 are s1, a1, c1 and d1; the tests address the blocks by these numbers.
    void scene()
    {
        start_script({ { "s1", "scene_heading", "INT. HOUSE - DAY" }, { "a1", "action", "Lena waits." },
            { "c1", "character", "LENA" }, { "d1", "dialogue", "Hello." } });
    }
};

TEST_F(EditorChangeTest, two_keystrokes_in_one_block_within_a_second_undo_together)
{
    scene();
    std::size_t steps = history()["undoSteps"].get<std::size_t>();
    type_in("a1", "Lena waits!", t0);
    // 999 ms is the longest gap here that still joins; the next test shows 1'000 starting a new
    // step.
    type_in("a1", "Lena waits!!", t0 + 999);
    EXPECT_EQ(history()["undoSteps"], steps + 1);

    ok("workspace.undo");
    // The joined step goes back past both keystrokes, and redo brings back the second text without
    // stopping at the first.
    EXPECT_EQ(text_of(1), "Lena waits.");
    ok("workspace.redo");
    EXPECT_EQ(text_of(1), "Lena waits!!");
}

TEST_F(EditorChangeTest, a_keystroke_a_second_later_another_block_or_after_an_undo_starts_a_new_step)
{
    struct Case {
        char const* name;
        std::string second_block;
        std::int64_t gap;
        bool undo_between;
    };
    for (Case const& row : std::vector<Case> {
             { "1,000 ms later", "a1", 1'000, false },
             { "a clock that went back", "a1", -5, false },
             { "another block", "d1", 10, false },
             { "right after an undo", "a1", 10, true },
         }) {
        SCOPED_TRACE(row.name);
        scene();
        std::size_t steps = history()["undoSteps"].get<std::size_t>();
        type_in("a1", "Lena waits!", t0);
        if (row.undo_between) {
            ok("workspace.undo");
            // The undo took the first step back, so the base drops by one to fit the shared check:
            // from 3, typing gives 4, undo 3 and typing 4 again, which is 2 + 2. If the count was
            // 0, the unsigned value wraps, and adding 2 gives the right 1.
            --steps;
        }
        type_in(row.second_block, "typed", t0 + row.gap);
        EXPECT_EQ(history()["undoSteps"], steps + 2);
        ok("workspace.undo");
        // Only the second typing is undone here. With an undo in between, the first is already
        // gone, so the loaded text is left.
        EXPECT_EQ(text_of(1), row.undo_between ? "Lena waits." : "Lena waits!");
    }
}

TEST_F(EditorChangeTest, a_typing_key_holds_only_for_a_change_of_that_one_block_keeping_its_type)
{
    scene();
    std::size_t steps = history()["undoSteps"].get<std::size_t>();
    type_in("a1", "Lena waits!", t0);
    // A type change sent with the typing key is still its own step, and so is the typing after it.
    Json retype = Json::array({ { { "kind", "update" }, { "blockId", "a1" }, { "changes", { { "type", "shot" } } } } });
    ok("workspace.editorChange", { { "edits", retype }, { "groupKey", "type:a1" }, { "at", t0 + 100 } });
    type_in("a1", "Lena waits!!", t0 + 200);
    // Three steps, although all three changes come within 200 ms under one key: the type change
    // neither joins the typing before it nor lets the typing after it join.
    EXPECT_EQ(history()["undoSteps"], steps + 3);
}

TEST_F(EditorChangeTest, the_history_keeps_300_steps)
{
    scene();
    // Two seconds between changes keep them from joining, so 301 steps are made, one more than the
    // history holds.
    for (int i = 1; i <= 301; ++i)
        type_in("a1", "change " + std::to_string(i), t0 + i * 2'000);
    EXPECT_EQ(history()["undoSteps"], 300);
    for (int i = 0; i < 300; ++i)
        ok("workspace.undo");
    // The step from the loaded text to "change 1" was the oldest and fell out, so 300 undos end at
    // "change 1" and can't reach "Lena waits."
    EXPECT_EQ(text_of(1), "change 1");
    // An undo with nothing left is answered with ok and `unchanged`, not refused, and the 300 redo
    // steps stay.
    EXPECT_EQ(ok("workspace.undo"), (Json { { "unchanged", true }, { "canUndo", false }, { "canRedo", true },
                                         { "undoSteps", 0 }, { "redoSteps", 300 } }));
    EXPECT_EQ(text_of(1), "change 1");
}

TEST_F(EditorChangeTest, a_new_change_drops_redo)
{
    scene();
    type_in("a1", "first", t0);
    type_in("d1", "second", t0 + 10);
    ok("workspace.undo");
    EXPECT_TRUE(history()["canRedo"]);
    type_in("c1", "MARCUS", t0 + 20);
    EXPECT_FALSE(history()["canRedo"]);
    EXPECT_EQ(ok("workspace.redo")["unchanged"], true);
    EXPECT_EQ(text_of(3), "Hello.");
}

TEST_F(EditorChangeTest, duplicate_and_missing_ids_get_new_ids)
{
    scene();
    // Enter at the end of the heading copies its paragraph, scene number and all; pasted text comes
    // without an id but with its fields.
    Json edits = Json::array({
        { { "kind", "update" }, { "blockId", "s1" }, { "changes", { { "sceneNumber", "12" } } } },
        { { "kind", "insert" }, { "afterId", "s1" },
            { "block", { { "id", "s1" }, { "type", "action" }, { "text", "" }, { "sceneNumber", "12" }, { "omitted", true } } } },
        { { "kind", "insert" }, { "afterId", "c1" },
            { "block", { { "type", "character" }, { "text", "MARCUS" }, { "extension", "V.O." } } } },
    });
    Json answer = ok("workspace.editorChange", { { "edits", edits }, { "at", t0 } });
    // The edits apply in order and give s1, the copy, a1, c1, the pasted cue and d1, which is why
    // the new blocks are read at 1 and 4.
    Json blocks = document()["blocks"];
    ASSERT_EQ(blocks.size(), 6u);
    std::string copy_id = blocks[1]["id"].get<std::string>();
    std::string pasted_id = blocks[4]["id"].get<std::string>();
    EXPECT_EQ(copy_id.substr(0, 2), "b_");
    EXPECT_EQ(pasted_id.substr(0, 2), "b_");
    EXPECT_NE(copy_id, pasted_id);
    EXPECT_EQ(blocks[0], (Json { { "id", "s1" }, { "type", "scene_heading" }, { "text", "INT. HOUSE - DAY" }, { "sceneNumber", "12" } }));
    EXPECT_EQ(blocks[1], (Json { { "id", copy_id }, { "type", "action" }, { "text", "" } }));
    EXPECT_EQ(blocks[4], (Json { { "id", pasted_id }, { "type", "character" }, { "text", "MARCUS" }, { "extension", "V.O." } }));
    // `fixes` tells the editor what the core altered in the blocks it sent, by index in the
    // finished document. The copy lost its scene number and omitted flag, so these come as null;
    // the pasted block kept its extension and only gets an id.
    EXPECT_EQ(answer["fixes"], (Json::array({
                                  { { "index", 1 }, { "changes", { { "id", copy_id }, { "sceneNumber", nullptr }, { "omitted", nullptr } } } },
                                  { { "index", 4 }, { "changes", { { "id", pasted_id } } } },
                              })));
    EXPECT_EQ(answer["version"], version());
}

TEST_F(EditorChangeTest, undo_after_a_one_block_edit_keeps_every_other_block)
{
    scene();
    type_in("c1", "LENA ", t0);
    Json undone = ok("workspace.undo");
    EXPECT_EQ(undone["prefix"].get<int>() + undone["suffix"].get<int>(), 4);
    EXPECT_EQ(undone["blocks"], Json::array());
    EXPECT_EQ(undone["changed"], (Json::array({ { { "index", 2 }, { "changes", { { "text", "LENA" } } } } })));
    EXPECT_FALSE(undone.contains("fields"));
    // An undo counts the version up by one; it does not return to an earlier number.
    EXPECT_EQ(undone["base"].get<std::int64_t>() + 1, undone["version"].get<std::int64_t>());
    EXPECT_EQ(undone["version"], version());

    // Undoing an insert keeps the blocks on either side and puts nothing between them.
    Json insert = Json::array({ { { "kind", "insert" }, { "afterId", "a1" },
        { "block", { { "id", "x1" }, { "type", "action" }, { "text", "More." } } } } });
    ok("workspace.editorChange", { { "edits", insert }, { "at", t0 + 10 } });
    undone = ok("workspace.undo");
    EXPECT_EQ(undone["prefix"], 2);
    EXPECT_EQ(undone["suffix"], 2);
    EXPECT_EQ(undone["blocks"], Json::array());
    EXPECT_EQ(undone["changed"], Json::array());
    Json redone = ok("workspace.redo");
    EXPECT_EQ(redone["prefix"], 2);
    EXPECT_EQ(redone["suffix"], 2);
    EXPECT_EQ(redone["blocks"], (Json::array({ { { "id", "x1" }, { "type", "action" }, { "text", "More." } } })));
}

TEST_F(EditorChangeTest, under_an_open_revision_the_writers_changes_are_marked_and_undo_marks_nothing)
{
    scene();
    ok("revisions.start", { { "date", "2026-03-07" } });
    Json typed = type_in("a1", "Lena waits, tapping.", t0);
    // The editor learns of the mark from the answer, as of any field the core sets.
    EXPECT_EQ(typed["fixes"], (Json::array({ { { "index", 1 }, { "changes", { { "revision", "blue" } } } } })));
    EXPECT_EQ(document()["blocks"][1]["revision"], "blue");
    EXPECT_FALSE(document()["blocks"][0].contains("revision"));

    // Deleting a block marks the one before it.
    Json remove = Json::array({ { { "kind", "delete" }, { "blockId", "d1" } } });
    ok("workspace.editorChange", { { "edits", remove }, { "at", t0 + 5000 } });
    EXPECT_EQ(document()["blocks"][2]["revision"], "blue");

    // A mark belongs to the step that caused it: the first undo restores d1 and clears the mark on
    // c1, while the one on a1 lasts until the second undo.
    ok("workspace.undo");
    EXPECT_FALSE(document()["blocks"][2].contains("revision"));
    ok("workspace.undo");
    EXPECT_FALSE(document()["blocks"][1].contains("revision"));
    ok("workspace.redo");
    EXPECT_EQ(document()["blocks"][1]["revision"], "blue");
}

TEST_F(EditorChangeTest, a_change_that_leaves_the_document_as_it_was_records_nothing)
{
    scene();
    std::int64_t before = version();
    std::size_t steps = history()["undoSteps"].get<std::size_t>();
    Json same_text = Json::array({ { { "kind", "update" }, { "blockId", "a1" }, { "changes", { { "text", "Lena waits." } } } } });
    // Deletes d1 and inserts an identical block in its place. Each edit does something by itself,
    // so the core has to judge the resulting document and not the edits one by one.
    Json twin = Json::array({ { { "kind", "delete" }, { "blockId", "d1" } },
        { { "kind", "insert" }, { "afterId", "c1" }, { "block", { { "id", "d1" }, { "type", "dialogue" }, { "text", "Hello." } } } } });
    for (Json const& edits : { Json::array(), same_text, twin }) {
        SCOPED_TRACE(edits.dump());
        EXPECT_EQ(ok("workspace.editorChange", { { "edits", edits }, { "groupKey", "" }, { "at", t0 } }),
            (Json { { "unchanged", true } }));
    }
    EXPECT_EQ(version(), before);
    EXPECT_EQ(history()["undoSteps"], steps);
}

TEST_F(EditorChangeTest, a_refused_change_changes_nothing)
{
    scene();
    std::int64_t before = version();
    // The first edit is valid and the second names an unknown block. The text of a1 must not stay
    // changed, so the list applies as a whole or not at all.
    Json edits = Json::array({ { { "kind", "update" }, { "blockId", "a1" }, { "changes", { { "text", "gone" } } } },
        { { "kind", "insert" }, { "afterId", "zz" }, { "block", { { "id", "x1" }, { "type", "action" }, { "text", "" } } } } });
    EXPECT_EQ(door.call("workspace.editorChange", Json { { "edits", edits } }.dump()), R"({"error":"insert: block zz not found"})");
    Json one = Json::array({ { { "kind", "update" }, { "blockId", "a1" }, { "changes", { { "text", "x" } } } } });
    EXPECT_EQ(door.call("workspace.editorChange", Json { { "edits", one }, { "groupKey", "typing" } }.dump()),
        R"({"error":"A change groups as \"type:\" and a block id, \"title\", \"title-page\" or not at all."})");
    EXPECT_EQ(door.call("workspace.editorChange", Json { { "edits", one }, { "at", "now" } }.dump()),
        R"({"error":"workspace.editorChange needs the argument \"at\" as a whole number."})");
    EXPECT_EQ(version(), before);
    EXPECT_EQ(text_of(1), "Lena waits.");
}

TEST_F(EditorChangeTest, operations_that_replace_the_document_are_undone_as_one_step_each)
{
    scene();
    ok("characters.rename", { { "oldName", "LENA" }, { "newName", "Nora" } });
    EXPECT_EQ(text_of(2), "NORA");
    // The editor catches up with a rename as it does with an undo.
    Json caught_up = ok("workspace.editorDelta");
    EXPECT_EQ(caught_up["prefix"], 4);
    EXPECT_EQ(caught_up["changed"].size(), 2u);
    // The delta just before moved the editor's point forward, so asking again finds nothing.
    EXPECT_EQ(ok("workspace.editorDelta")["changed"], Json::array());

    ok("document.new", { { "format", "novel" } });
    // This undo takes back only the novel and leaves the rename, which is a step of its own.
    ok("workspace.undo");
    EXPECT_EQ(document()["format"], "feature");
    Json undone = ok("workspace.undo");
    EXPECT_EQ(text_of(2), "LENA");
    // The editor never saw the novel: against what it shows, only the cue and the action changed back.
    EXPECT_EQ(undone["changed"], (Json::array({ { { "index", 1 }, { "changes", { { "text", "Lena waits." } } } },
                                     { { "index", 2 }, { "changes", { { "text", "LENA" } } } } })));
}

TEST_F(EditorChangeTest, title_page_keystrokes_group_under_their_key)
{
    scene();
    std::size_t steps = history()["undoSteps"].get<std::size_t>();
    ok("document.setTitlePage", { { "title", "T" }, { "groupKey", "title-page" } });
    // The title page calls here pass no time, so the environment's clock is moved instead; 500 ms
    // is short enough for the two to join.
    environment.advance(500);
    ok("document.setTitlePage", { { "title", "Th" }, { "groupKey", "title-page" } });
    EXPECT_EQ(history()["undoSteps"], steps + 1);
    EXPECT_EQ(ok("workspace.editorDelta")["fields"], (Json { { "titlePage", { { "title", "Th" } } } }));
    Json undone = ok("workspace.undo");
    // The title page is sent as a whole, so an empty one arrives as an empty object and not as a
    // title set to null.
    EXPECT_EQ(undone["fields"], (Json { { "titlePage", Json::object() } }));
    EXPECT_EQ(door.call("document.setTitlePage", R"({"title":"x","groupKey":"type:s1"})"),
        R"({"error":"A title page change groups as \"title\", \"title-page\" or not at all."})");
}


TEST_F(EditorChangeTest, a_session_starts_from_a_loaded_document_with_nothing_to_undo)
{
    scene();
    std::int64_t before = version();
    Json file { { "id", "doc_2" }, { "format", "short" }, { "blocks", Json::array({ { { "id", "x1" }, { "type", "action" }, { "text", "Rain." } } }) } };
    // Loading raises the running version by one and does not restart it, while the undo history is
    // emptied.
    EXPECT_EQ(ok("workspace.loadDocument", { { "text", file.dump() } }), (Json { { "version", before + 1 } }));
    EXPECT_EQ(document()["format"], "short");
    EXPECT_EQ(history()["undoSteps"], 0);
    // A refused text changes nothing and names the reader's reason.
    EXPECT_EQ(door.call("workspace.loadDocument", R"({"text":"{\"id\":\"d\",\"format\":\"feature\",\"blocks\":[{\"id\":\"a\",\"type\":\"action\"}]}"})"),
        R"({"error":"Block 1 text is missing or too long"})");
    EXPECT_EQ(door.call("workspace.loadDocument", R"({"text":"not json"})"), R"({"error":"Not a Quillane document"})");
    EXPECT_EQ(document()["format"], "short");
}

TEST_F(EditorChangeTest, an_undo_without_a_delta_leaves_the_editor_to_catch_up)
{
    scene();
    type_in("a1", "Lena sleeps.", t0);
    // Without a delta the editor's point stays at "Lena sleeps.", so the editorDelta below still
    // reports the text that the undo brought back.
    Json undone = ok("workspace.undo", { { "delta", false } });
    EXPECT_EQ(undone["version"], version());
    EXPECT_FALSE(undone.contains("changed"));
    EXPECT_EQ(text_of(1), "Lena waits.");
    Json caught_up = ok("workspace.editorDelta");
    EXPECT_EQ(caught_up["changed"], (Json::array({ { { "index", 1 }, { "changes", { { "text", "Lena waits." } } } } })));
}

}
}
