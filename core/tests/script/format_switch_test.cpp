/*
 * Switches the script format through the Door with JSON calls and checks that only the format
 * field changes, that the switch is one undo step and that the editor receives it without any
 * blocks. Refused and repeated switches are checked by reading the document or its version before
 * and after. Each test gets its own Door, whose undo history, version and record of what the
 * editor has seen carry over from call to call, so the order of calls within a test matters.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

class FormatSwitchTest : public ::testing::Test {
protected:
    testing::FixedEnvironment environment;
    // The door is built from the environment, so the environment must be declared first: members
    // are constructed in declaration order and destroyed in reverse.
    Door door { environment };

    Json call(std::string_view op, Json const& args = Json::object()) { return Json::parse(door.call(op, args.dump())); }
    Json document() { return call("document.get")["ok"]["document"]; }
    // Returns the answer as raw text, so a test can compare the exact message instead of a parsed
    // value.
    std::string set_format(std::string_view format) { return door.call("document.setFormat", Json { { "format", format } }.dump()); }

    // A short screenplay the editor has already seen: a heading, a cue and its line.
    void start_script()
    {
        // The open document already has a first block with an id of its own. The first edit
        // renames that block to s1, which gives the insert of c1 a known anchor, and c1 in turn
        // anchors d1.
        Json first_id = document()["blocks"][0]["id"];
        Json edits = Json::array({
            { { "kind", "update" }, { "blockId", first_id }, { "changes", { { "id", "s1" }, { "text", "INT. HOUSE - DAY" } } } },
            { { "kind", "insert" }, { "afterId", "s1" }, { "block", { { "id", "c1" }, { "type", "character" }, { "text", "LENA" } } } },
            { { "kind", "insert" }, { "afterId", "c1" }, { "block", { { "id", "d1" }, { "type", "dialogue" }, { "text", "Rain." } } } },
        });
        ASSERT_TRUE(call("document.applyEdits", { { "edits", edits } }).contains("ok"));
        call("document.setTitlePage", { { "title", "Rain" } });
        // Reading the whole document sets the point from which workspace.editorDelta reports, so
        // the later delta holds the format switch and none of this setup.
        call("workspace.editorDocument");
    }
};

TEST_F(FormatSwitchTest, changing_the_format_replaces_only_the_format_as_one_undo_step)
{
    start_script();
    Json before = document();
    Json answer = call("document.setFormat", { { "format", "novel" } })["ok"];
    ASSERT_TRUE(answer.contains("version"));

    Json after = document();
    EXPECT_EQ(after["format"], "novel");
    // With the old format put back into a copy, one comparison covers all the other fields, title
    // page and blocks included.
    Json rest = after;
    rest["format"] = before["format"];
    EXPECT_EQ(rest, before);

    // The editor hears of the new format with no block to redraw.
    Json delta = call("workspace.editorDelta")["ok"];
    EXPECT_EQ(delta["fields"], (Json { { "format", "novel" } }));
    EXPECT_EQ(delta["blocks"], Json::array());
    EXPECT_EQ(delta["changed"], Json::array());

    EXPECT_TRUE(call("workspace.undo", { { "delta", false } }).contains("ok"));
    EXPECT_EQ(document(), before);
}

TEST_F(FormatSwitchTest, the_same_format_records_no_step)
{
    start_script();
    // Both values are read first instead of being assumed, since start_script has already made
    // edits that count towards them.
    bool could_undo = call("workspace.history")["ok"]["canUndo"];
    std::int64_t version = call("document.get")["ok"]["version"];
    EXPECT_EQ(set_format("feature"), R"({"ok":{"unchanged":true}})");
    EXPECT_EQ(call("document.get")["ok"]["version"], version);
    EXPECT_EQ(call("workspace.history")["ok"]["canUndo"], could_undo);
}

TEST_F(FormatSwitchTest, switches_stay_within_the_av_or_not_kind)
{
    std::string const other_kind
        = R"({"error":"A two-column commercial can't be switched to another kind of script, nor another script to a commercial."})";
    struct Case {
        char const* from;
        char const* to;
        bool allowed;
    };
    // Of the formats tried here only commercial is on the two-column side. Moves among the others
    // succeed, and moves into or out of commercial fail with the same message.
    for (Case row : { Case { "feature", "tv-multi-cam", true }, Case { "stage-play", "novel", true },
             Case { "novel", "audio-drama", true }, Case { "feature", "commercial", false }, Case { "novel", "commercial", false },
             Case { "commercial", "short", false }, Case { "commercial", "novel", false } }) {
        SCOPED_TRACE(std::string(row.from) + " to " + row.to);
        // A new document for each row keeps the result of one switch from becoming the start of
        // the next.
        call("document.new", { { "format", row.from } });
        Json before = document();
        std::string answer = set_format(row.to);
        if (row.allowed) {
            EXPECT_EQ(document()["format"], row.to);
        } else {
            EXPECT_EQ(answer, other_kind);
            EXPECT_EQ(document(), before);
        }
    }
}

TEST_F(FormatSwitchTest, an_unknown_format_is_refused_and_nothing_changes)
{
    Json before = document();
    EXPECT_EQ(set_format("sitcom"), R"({"error":"There is no script format called \"sitcom\"."})");
    // A missing argument gets a message of its own, distinct from the one for a name that isn't a
    // format.
    EXPECT_EQ(door.call("document.setFormat", "{}"), R"({"error":"document.setFormat needs the argument \"format\" as text."})");
    EXPECT_EQ(document(), before);
}

}
}
