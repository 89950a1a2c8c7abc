/*
 * Checks the size limits of a stored script from both sides: a change just past a limit is refused
 * with a sentence and alters nothing, and one that just fits is taken. Each test loads a script
 * close to a limit through the door, tries the change, and compares the document and often the
 * version with what was loaded. After an accepted change, expect_readable passes the stored form
 * back through the document reader, which shows that the limits on editing agree with the limits
 * on opening.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>
#include <quillane/project/document_reader.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

using Json = nlohmann::json;

std::string repeated(std::string_view piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Every change that would leave a document the reader refuses is turned down with a sentence, and
// the workspace keeps the document it had: the project must always open again.
class StoredLimitsTest : public ::testing::Test {
protected:
    Json call(std::string_view op, Json const& args = Json::object()) { return Json::parse(door.call(op, args.dump())); }

    // Loads through the workspace's own text operation, so the starting script must itself be
    // within the reader's limits. A failed load ends only this helper, not the test.
    void load(Json blocks)
    {
        Json document { { "id", "d1" }, { "format", "feature" }, { "blocks", std::move(blocks) } };
        ASSERT_TRUE(call("workspace.loadDocument", { { "text", document.dump() } }).contains("ok"));
    }

    Json document() { return call("document.get")["ok"]["document"]; }
    std::int64_t version() { return call("workspace.versions")["ok"]["document"].get<std::int64_t>(); }

    // The stored form of the workspace's document still reads back.
    void expect_readable()
    {
        auto read = project::read_document_text(document().dump());
        // The message after << is evaluated only when the check fails, so error() is not asked of
        // a successful read.
        EXPECT_TRUE(read) << read.error();
    }

    testing::FixedEnvironment environment;
    Door door { environment };
};

TEST_F(StoredLimitsTest, a_rename_that_would_outgrow_a_block_is_refused_and_changes_nothing)
{
    // 33,333 times three characters is 99,999, one below the limit. "Alexander" is seven longer
    // than "Al" and would bring the block to 333,330.
    std::string const lines = repeated("Al ", 33'333);
    load({ { { "id", "c1" }, { "type", "character" }, { "text", "AL" } }, { { "id", "d1" }, { "type", "dialogue" }, { "text", lines } } });
    Json before = document();
    std::int64_t const loaded = version();

    // A refused rename answers "ok" with a count of 0 and a message, unlike the edit operations
    // below, which answer "error".
    EXPECT_EQ(call("characters.rename", { { "oldName", "AL" }, { "newName", "Alexander" } }),
        Json::parse(R"({"ok":{"unchanged":true,"count":0,
            "message":"That would make a block longer than 100,000 characters; nothing was changed."}})"));
    EXPECT_EQ(version(), loaded);
    EXPECT_EQ(document(), before);
    // The refused rename must not leave an undo step behind either.
    EXPECT_FALSE(call("workspace.history")["ok"]["canUndo"]);

    // A name of the same length fits, at the very limit.
    Json renamed = call("characters.rename", { { "oldName", "AL" }, { "newName", "Bo" } });
    // The count is the 33,333 mentions in the dialogue plus the cue itself.
    EXPECT_EQ(renamed["ok"]["count"], 33'334) << renamed.dump();
    EXPECT_EQ(document()["blocks"][1]["text"].get<std::string>().size(), 99'999u);
    expect_readable();
}

TEST_F(StoredLimitsTest, edits_that_would_outgrow_a_block_are_refused_with_what_was_too_long)
{
    load({ { { "id", "s1" }, { "type", "scene_heading" }, { "text", "INT. HOUSE - DAY" } },
        { { "id", "a1" }, { "type", "action" }, { "text", "Lena waits." } } });
    Json before = document();
    std::int64_t const loaded = version();
    // Wraps a set of changes as a list with one update of "a1", so the cases differ only in the
    // field that is too long.
    auto update = [](Json changes) {
        return Json::array({ { { "kind", "update" }, { "blockId", "a1" }, { "changes", std::move(changes) } } });
    };
    // The runs cover 0-1, 2-3 and so on up to 4000-4001. The gap of one unit keeps neighbours from
    // merging, which would bring the count back under 2,000, and the text of 4,002 characters in
    // that case is long enough to hold the last run.
    Json many_runs = Json::array();
    for (int i = 0; i < 2'001; ++i)
        many_runs.push_back({ { "start", 2 * i }, { "end", 2 * i + 1 }, { "bold", true } });
    // Text is counted in UTF-16 code units, as the reader counts it: 50,001 emoji are 100,002.
    std::string const emoji = repeated("\xF0\x9F\x98\x80", 50'001);
    struct Case {
        char const* what;
        Json edits;
        char const* refusal;
    };
    // Each value is one past its limit, except the emoji, which take two units apiece and so end
    // two past it.
    Case const cases[] = {
        { "pasted text", update({ { "text", std::string(100'001, 'x') } }), "That would make a block longer than 100,000 characters; nothing was changed." },
        { "characters of two units", update({ { "text", emoji } }), "That would make a block longer than 100,000 characters; nothing was changed." },
        { "a pasted block",
            Json::array({ { { "kind", "insert" }, { "afterId", "a1" },
                { "block", { { "id", "p1" }, { "type", "action" }, { "text", std::string(100'001, 'x') } } } } }),
            "That would make a block longer than 100,000 characters; nothing was changed." },
        { "styles", update({ { "text", std::string(4'002, 'x') }, { "styles", many_runs } }),
            "That would give a block more than 2,000 style runs; nothing was changed." },
        { "audio", update({ { "audio", std::string(100'001, 'x') } }),
            "That would make an AUDIO column longer than 100,000 characters; nothing was changed." },
        { "extension", update({ { "extension", std::string(65, 'x') } }),
            "That would make a cue extension longer than 64 characters; nothing was changed." },
        { "scene number", update({ { "sceneNumber", std::string(17, '1') } }),
            "That would make a scene number longer than 16 characters; nothing was changed." },
    };
    // The same edits go in by both routes, which must refuse them with the same sentence. As
    // nothing is taken, each case starts from the loaded script.
    for (Case const& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(call("workspace.editorChange", { { "edits", row.edits } }), Json({ { "error", row.refusal } }));
        EXPECT_EQ(call("document.applyEdits", { { "edits", row.edits } }), Json({ { "error", row.refusal } }));
        EXPECT_EQ(document(), before);
    }
    EXPECT_EQ(version(), loaded);

    // Up to the limit is taken.
    EXPECT_TRUE(call("workspace.editorChange", { { "edits", update({ { "text", std::string(100'000, 'x') } }) } }).contains("ok"));
    expect_readable();
}

TEST_F(StoredLimitsTest, a_name_line_whose_extension_is_too_long_stays_action)
{
    std::string const line = "LENA (" + std::string(65, 'x') + "): Over here.";
    load({ { { "id", "a1" }, { "type", "action" }, { "text", line } } });
    // The conversion only hands back edits and leaves the script alone. The extension of 65
    // characters is turned down when those edits are sent on to the workspace.
    Json conversion = call("speech.convertNameLine", { { "blockId", "a1" } })["ok"];
    ASSERT_TRUE(conversion.contains("edits")) << conversion.dump();
    EXPECT_EQ(call("workspace.editorChange", { { "edits", conversion["edits"] } }),
        Json({ { "error", "That would make a cue extension longer than 64 characters; nothing was changed." } }));
    // The line can be placed straight into the JSON text because it holds no quotes or
    // backslashes. Comparing the whole block list shows that no part of the conversion was kept.
    EXPECT_EQ(document()["blocks"], Json::parse(R"([{"id":"a1","type":"action","text":")" + line + R"("}])"));
}

TEST_F(StoredLimitsTest, a_paste_past_the_most_blocks_a_script_holds_is_refused)
{
    Json blocks = Json::array();
    // One block short of the limit of 50,000, so a paste of two is refused and a paste of one fits
    // exactly.
    for (int i = 0; i < 49'999; ++i)
        blocks.push_back({ { "id", "b" + std::to_string(i) }, { "type", "action" }, { "text", "" } });
    load(std::move(blocks));
    auto paste = [](int count) {
        Json edits = Json::array();
        for (int i = 0; i < count; ++i)
            edits.push_back({ { "kind", "insert" }, { "afterId", "b0" }, { "block", { { "type", "action" }, { "text", "Hi." } } } });
        return Json { { "edits", std::move(edits) } };
    };
    // The paste is refused whole; the first of its two blocks would have fitted but is not kept.
    EXPECT_EQ(call("workspace.editorChange", paste(2)),
        Json({ { "error", "That would make the script longer than 50,000 blocks; nothing was changed." } }));
    EXPECT_EQ(document()["blocks"].size(), 49'999u);
    EXPECT_TRUE(call("workspace.editorChange", paste(1)).contains("ok"));
    expect_readable();
}

TEST_F(StoredLimitsTest, a_fix_that_would_outgrow_its_block_is_refused_and_fix_all_passes_it_over)
{
    // "… TO" gets a colon from the checker; at the limit there is no room for it.
    std::string const full = std::string(99'997, 'X') + " TO";
    load({ { { "id", "s1" }, { "type", "scene_heading" }, { "text", "INT. HOUSE - DAY" } },
        { { "id", "t1" }, { "type", "transition" }, { "text", full } },
        { { "id", "t2" }, { "type", "transition" }, { "text", "SMASH TO" } } });
    Json issues = call("checker.check")["ok"]["issues"];
    // Points into issues, which must therefore stay alive and unchanged while the pointer is in
    // use.
    Json const* at_limit = nullptr;
    for (Json const& issue : issues) {
        if (issue["blockId"] == "t1")
            at_limit = &issue;
    }
    ASSERT_NE(at_limit, nullptr) << issues.dump().substr(0, 2'000);
    // A fix is chosen by rule, block and label, all taken from the reported issue, so the test
    // does not depend on the checker's wording.
    EXPECT_EQ(call("checker.applyFix",
                  { { "ruleId", (*at_limit)["ruleId"] }, { "blockId", "t1" }, { "label", (*at_limit)["fixes"][0]["label"] } }),
        Json({ { "error", "That would make a block longer than 100,000 characters; nothing was changed." } }));

    // Asked for alone, the fix that does not fit is an error. Here it is skipped, and the count
    // covers only the fix that was made, on "t2".
    Json fixed = call("checker.fixAll")["ok"];
    EXPECT_EQ(fixed["count"], 1) << fixed.dump().substr(0, 2'000);
    EXPECT_EQ(document()["blocks"][1]["text"], full);
    EXPECT_EQ(document()["blocks"][2]["text"], "SMASH TO:");
    expect_readable();
}

}
}
