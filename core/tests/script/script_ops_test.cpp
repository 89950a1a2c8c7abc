/*
 * Drives the workspace through its door, which takes an operation name and JSON arguments as text
 * and answers with JSON text holding either "ok" or "error". The fixture gives each test a fresh
 * door over a fixed clock and a repeating random stream, so versions start at 0 and no state
 * passes between tests. Several tests first put a small known script in place with start_script,
 * then change it and read the result back through document and version. A change that is refused,
 * or that alters nothing, must leave the version where it was. Where the exact reply matters, a
 * test calls the door directly and compares the text.
 */
#include "support/fixed_environment.h"

#include <quillane/door.h>

#include <gtest/gtest.h>

namespace quillane {
namespace {

class ScriptOpsTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the environment has to stand before the
    // door that is built from it.
    testing::FixedEnvironment environment;
    Door door { environment };

    // Sends the arguments as text and parses the reply, so the comparison no longer depends on key
    // order or spacing. A reply that is not JSON throws and fails the test.
    Json call(std::string_view op, Json const& args = Json::object()) { return Json::parse(door.call(op, args.dump())); }

    // Asks the door anew on every use, so a value kept from an earlier call is a snapshot to
    // compare with. On an error reply the lookups yield null instead of throwing.
    Json document() { return call("document.get")["ok"]["document"]; }
    std::int64_t version() { return call("document.get")["ok"]["version"].get<std::int64_t>(); }

    // Starts from a known script: a heading "s1" and an action "a1".
    void start_script()
    {
        // The blank script's only block has a generated id, so it is looked up before it can be
        // renamed to "s1". The insert then names "s1", which works because edits in one list apply
        // in order and see the results of those before them.
        Json first_id = document()["blocks"][0]["id"];
        Json edits = Json::array({
            { { "kind", "update" }, { "blockId", first_id }, { "changes", { { "id", "s1" }, { "text", "INT. HOUSE - DAY" } } } },
            { { "kind", "insert" }, { "afterId", "s1" },
                { "block", { { "id", "a1" }, { "type", "action" }, { "text", "Enter and Lena waits." } } } },
        });
        // A failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(call("document.applyEdits", { { "edits", edits } }).contains("ok"));
    }
};

TEST_F(ScriptOpsTest, the_workspace_starts_with_a_blank_feature)
{
    Json start = call("document.get")["ok"];
    EXPECT_EQ(start["version"], 0);
    EXPECT_EQ(start["document"]["format"], "feature");
    ASSERT_EQ(start["document"]["blocks"].size(), 1u);
    EXPECT_EQ(start["document"]["blocks"][0]["type"], "scene_heading");
    EXPECT_EQ(start["document"]["blocks"][0]["text"], "");
}

TEST_F(ScriptOpsTest, new_documents_from_formats_and_templates)
{
    // Replacing the document moves the workspace's version on from 0 to 1; the count does not
    // start again with the new document.
    Json made = call("document.new", { { "format", "novel" } })["ok"];
    EXPECT_EQ(made["version"], 1);
    EXPECT_EQ(document()["id"], made["id"]);
    EXPECT_EQ(document()["blocks"][0]["type"], "chapter_heading");
    EXPECT_EQ(call("document.getFormat")["ok"], Json::parse(R"({"format":"novel","kind":"prose"})"));

    EXPECT_EQ(call("document.newFromTemplate", { { "template", "spot-30" } })["ok"]["version"], 2);
    EXPECT_EQ(document()["spot"]["length"], 30);
    EXPECT_EQ(document()["blocks"].size(), 4u);
    EXPECT_EQ(call("document.getFormat")["ok"], Json::parse(R"({"format":"commercial","kind":"av"})"));
    EXPECT_EQ(call("document.setSpot", { { "length", 15 }, { "client", "Bakery" } })["ok"]["version"], 3);
    EXPECT_EQ(document()["spot"], Json::parse(R"({"length":15,"client":"Bakery"})"));
    // 0 and 3,601 lie just outside the accepted range on either side. These refusals leave the
    // version at 3, as the 4 further down shows.
    EXPECT_EQ(door.call("document.setSpot", R"({"length":0})"), R"({"error":"A spot runs more than 0 and at most 3,600 seconds."})");
    EXPECT_EQ(door.call("document.setSpot", R"({"length":3601})"), R"({"error":"A spot runs more than 0 and at most 3,600 seconds."})");
    EXPECT_EQ(call("document.setSpot", { { "product", std::string(201, 'x') } })["error"], "The product holds at most 200 characters.");
    // The client is already "Bakery", so this is no change and takes no version. Emptying the
    // client next is a real change and takes version 4.
    EXPECT_EQ(door.call("document.setSpot", R"({"client":"Bakery"})"), R"({"ok":{"unchanged":true}})");
    EXPECT_EQ(call("document.setSpot", { { "client", "" } })["ok"]["version"], 4);
    Json rows = document()["blocks"];
    // An id that matches no block is left out of the answer without an error, so two ids give one
    // row here.
    EXPECT_EQ(call("document.getBlocks", { { "ids", Json::array({ rows[1]["id"], "nope" }) } })["ok"], Json::array({ rows[1] }));

    EXPECT_EQ(door.call("document.new", R"({"format":"sitcom"})"), R"({"error":"There is no script format called \"sitcom\"."})");
    EXPECT_EQ(door.call("document.newFromTemplate", R"({"template":"opera"})"),
        R"({"error":"There is no script template called \"opera\"."})");
    EXPECT_EQ(door.call("document.new", "{}"), R"({"error":"document.new needs the argument \"format\" as text."})");
    // The three refused calls above did not move the version.
    EXPECT_EQ(version(), 4);
    // A short is not a commercial, so even a length within range is now refused.
    call("document.new", { { "format", "short" } });
    EXPECT_EQ(door.call("document.setSpot", R"({"length":30})"), R"({"error":"Only a commercial has spot information."})");
}

TEST_F(ScriptOpsTest, an_edit_list_that_changes_nothing_says_so_and_keeps_the_version)
{
    start_script();
    std::int64_t before = version();
    // Neither edit has an effect: deleting an unknown block is passed over, and the update repeats
    // the text "a1" already has. Inserting after an unknown block is treated differently and fails
    // the whole list.
    Json edits = Json::array({ { { "kind", "delete" }, { "blockId", "nobody" } },
        { { "kind", "update" }, { "blockId", "a1" }, { "changes", { { "text", "Enter and Lena waits." } } } } });
    EXPECT_EQ(door.call("document.applyEdits", Json { { "edits", edits } }.dump()), R"({"ok":{"unchanged":true}})");
    EXPECT_EQ(version(), before);
}

TEST_F(ScriptOpsTest, a_failing_edit_list_leaves_the_document_as_it_was)
{
    start_script();
    Json before = document();
    std::int64_t before_version = version();
    struct Case {
        Json edits;
        std::string expected;
    };
    // In the first case the update alone would succeed, so an unchanged document proves that the
    // list is applied whole or not at all. Edits are numbered from 1 in the messages: the "move"
    // stands second in its list and is reported as Edit 2. The last case inserts a block under the
    // id "a1", which is already taken.
    Case const cases[] = {
        { Json::array({ { { "kind", "update" }, { "blockId", "a1" }, { "changes", { { "text", "Gone." } } } },
              { { "kind", "insert" }, { "afterId", "x9" }, { "block", { { "id", "n1" }, { "type", "action" }, { "text", "" } } } } }),
            R"({"error":"insert: block x9 not found"})" },
        { Json::array({ { { "kind", "insert" }, { "afterId", nullptr }, { "block", { { "id", "n1" }, { "type", "song" }, { "text", "" } } } } }),
            R"({"error":"Edit 1 has a bad type."})" },
        { Json::array({ { { "kind", "delete" }, { "blockId", "a1" } }, { { "kind", "move" } } }),
            R"({"error":"Edit 2 is not an update, a delete or an insert."})" },
        { Json::array({ { { "kind", "update" }, { "blockId", "a1" }, { "changes", { { "depth", 9 } } } } }),
            R"({"error":"Edit 1 has a bad depth."})" },
        { Json::array({ { { "kind", "insert" }, { "afterId", "s1" }, { "block", { { "id", "a1" }, { "type", "action" }, { "text", "" } } } } }),
            R"({"error":"Two blocks would share the id a1; nothing was changed."})" },
    };
    // The cases share one document. That works only because each is refused; a case that got
    // through would also upset the ones after it.
    for (auto const& row : cases) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(door.call("document.applyEdits", Json { { "edits", row.edits } }.dump()), row.expected);
        EXPECT_EQ(document(), before);
        EXPECT_EQ(version(), before_version);
    }
}

TEST_F(ScriptOpsTest, notes_follow_their_words_through_an_edit)
{
    start_script();
    // In "Enter and Lena waits." the units from 10 up to but not including 14 spell "Lena".
    Json added = call("notes.add", { { "blockId", "a1" }, { "start", 10 }, { "end", 14 }, { "author", "Ed" }, { "text", "Who?" } })["ok"];
    ASSERT_TRUE(added.contains("id"));
    // Putting "Then " in front moves the rest of the line by five, so the note must go from 10-14
    // to 15-19 and still quote the same word.
    Json edits = Json::array({ { { "kind", "update" }, { "blockId", "a1" }, { "changes", { { "text", "Then Enter and Lena waits." } } } } });
    Json changed = call("document.applyEdits", { { "edits", edits } })["ok"];
    // Adding the note took a version of its own, and the edit list takes exactly one more.
    EXPECT_EQ(changed["version"], added["version"].get<int>() + 1);

    Json listed = call("notes.list")["ok"];
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["start"], 15);
    EXPECT_EQ(listed[0]["end"], 19);
    EXPECT_EQ(listed[0]["quote"], "Lena");
    // This is the fixed clock's default of 1,767,225,600,000 milliseconds, written as a UTC time.
    EXPECT_EQ(listed[0]["at"], "2026-01-01T00:00:00.000Z");
    EXPECT_EQ(listed[0]["orphaned"], false);

    // A note on an unknown block, or resolving an unknown note, counts as no change and not as an
    // error.
    EXPECT_EQ(door.call("notes.add", R"({"blockId":"nobody","start":0,"end":1,"text":"x"})"), R"({"ok":{"unchanged":true}})");
    EXPECT_EQ(door.call("notes.resolve", R"({"noteId":"n_none","resolved":true})"), R"({"ok":{"unchanged":true}})");
}

TEST_F(ScriptOpsTest, scene_section_beat_and_dictionary_operations)
{
    start_script();
    // The target "a1" is an action inside scene "s1" itself, so there is nowhere to move the
    // scene.
    EXPECT_EQ(door.call("document.moveScene", R"({"id":"s1","targetId":"a1"})"), R"({"ok":{"unchanged":true}})");
    EXPECT_EQ(door.call("document.insertSection", R"({"text":"Act One","depth":7})"),
        R"({"error":"A section's depth is a whole number from 1 to 6."})");
    // A section given a target goes in front of it, so it becomes block 0 and pushes "s1" to block
    // 1.
    Json section = call("document.insertSection", { { "text", "Act One" }, { "depth", 1 }, { "targetId", "s1" } })["ok"];
    EXPECT_EQ(document()["blocks"][0]["id"], section["id"]);

    Json outline = call("document.outline")["ok"];
    ASSERT_EQ(outline.size(), 2u);
    // The scene is the second outline row and the second block, yet its index is 0, because the
    // section before it is not counted.
    EXPECT_EQ(outline[1], (Json { { "kind", "scene" }, { "id", "s1" }, { "index", 0 }, { "heading", "INT. HOUSE - DAY" } }));

    EXPECT_EQ(door.call("beats.add", R"({"x":1,"y":2,"color":"teal"})"),
        R"({"error":"A beat's colour is one of sand, sage, sky, rose, lilac or stone."})");
    Json beat = call("beats.add", { { "x", 1 }, { "y", 2 }, { "text", "The key" } })["ok"];
    Json scene = call("beats.sceneFromBeat", { { "beatId", beat["id"] }, { "afterSceneId", "s1" } })["ok"];
    // Making a scene from a beat also writes the new scene's id into the beat, which ties the two
    // together.
    EXPECT_EQ(document()["beats"][0]["sceneId"], scene["id"]);

    EXPECT_TRUE(call("dictionary.learn", { { "word", "Lena" } })["ok"].contains("version"));
    // Learned words are stored in lower case, so "LENA" is the same entry as "Lena" and adds
    // nothing.
    EXPECT_EQ(door.call("dictionary.learn", R"({"word":"LENA"})"), R"({"ok":{"unchanged":true}})");
    EXPECT_EQ(document()["dictionary"], Json::array({ "lena" }));
}

TEST_F(ScriptOpsTest, title_page_from_the_dialog)
{
    call("document.setTitlePage", { { "title", "Rain" }, { "authors", "Ana\nBo" }, { "notice", "WGA" } });
    EXPECT_EQ(document()["titlePage"],
        (Json { { "title", "Rain" }, { "authors", { "Ana", "Bo" } }, { "extra", { { "Copyright", "WGA" } } } }));
    // Only the title is sent, and the reply is "unchanged", so fields left out keep their stored
    // values instead of being emptied.
    EXPECT_EQ(door.call("document.setTitlePage", R"({"title":"Rain"})"), R"({"ok":{"unchanged":true}})");
}

TEST_F(ScriptOpsTest, style_helpers_and_registries)
{
    // The start 5.7 is cut down to 5, so the second bold run touches the first and they merge into
    // 0-8. The start -2 is raised to 0, and the italic over 0-1 then splits the bold into 0-1 and
    // 1-8. Flags that are off are left out here, whereas styles.pieces writes them as false.
    EXPECT_EQ(door.call("styles.normalise", R"({"text":"Hello, you","runs":[{"start":0,"end":5,"bold":true},{"start":5.7,"end":8,"bold":true},{"start":-2,"end":1,"italic":true}]})"),
        R"({"ok":[{"bold":true,"end":1,"italic":true,"start":0},{"bold":true,"end":8,"start":1}]})");
    EXPECT_EQ(door.call("styles.normalise", R"({"text":"x","runs":[3]})"),
        R"({"error":"Text styles are a list of runs, each with a start and an end."})");
    EXPECT_EQ(door.call("styles.pieces", R"({"text":"a big dog","runs":[{"start":2,"end":5,"italic":true}]})"),
        R"({"ok":[{"bold":false,"italic":false,"text":"a ","underline":false},)"
        R"({"bold":false,"italic":true,"text":"big","underline":false},{"bold":false,"italic":false,"text":" dog","underline":false}]})");

    Json formats = call("formats.list")["ok"];
    // The counts and positions below fix the order of both lists, so adding or moving an entry
    // means changing them here too.
    ASSERT_EQ(formats.size(), 8u);
    EXPECT_EQ(formats[0]["enterFlow"]["dialogue"], "character");
    EXPECT_EQ(formats[7]["palette"], Json::array({ "av_row" }));
    Json templates = call("templates.list")["ok"];
    ASSERT_EQ(templates.size(), 9u);
    EXPECT_EQ(templates[7], (Json { { "id", "spot-30" }, { "name", "Commercial, :30" },
                                { "hint", "Open, product, call to action, timed" }, { "format", "commercial" } }));
}

}
}
