/*
 * Calls the script operations through the Door and compares their JSON answers, from parsing
 * headings and cues to speeches, statistics, renaming and completion. Scripts are written in the
 * test notation, which names blocks b0, b1 and so on by position, and open puts them straight into
 * the workspace. Converting a name line and toggling dual dialogue only answer with edits, which
 * the tests then pass to document.applyEdits. Renaming instead replaces the open document itself.
 */
#include "script/script_notation.h"
#include "support/fixed_environment.h"

#include <quillane/door.h>

#include <gtest/gtest.h>

namespace quillane::script {
namespace {

using namespace notation;

class HeadingsOpsTest : public ::testing::Test {
protected:
    quillane::testing::FixedEnvironment environment;
    Door door { environment };

    Json call(std::string_view op, Json const& args = Json::object())
    {
        return Json::parse(door.call(op, args.dump()));
    }

    DocumentPtr open(DocumentPtr document)
    {
        door.workspace().set_document(document);
        return document;
    }
};

TEST_F(HeadingsOpsTest, headings_and_cues_read_through_the_door)
{
    // Either order of the two settings reads as INT/EXT, and the text after the dash is taken as
    // the time of day even when it is a word like MOVING.
    EXPECT_EQ(call("heading.parse", { { "text", "ext./int. car - moving" } }),
        Json::parse(R"({"ok":{"setting":"INT/EXT","location":"CAR","timeOfDay":"MOVING"}})"));
    EXPECT_EQ(call("heading.parse", { { "text", "SCENE 1" } }),
        Json::parse(R"({"ok":{"setting":"UNKNOWN","location":null,"timeOfDay":null}})"));
    // The continued mark is dropped from the extension, so only V.O. is left.
    EXPECT_EQ(call("cue.parse", { { "text", "LENA (V.O.) (CONT'D)" } }),
        Json::parse(R"({"ok":{"name":"LENA","extension":"V.O."}})"));
    // Brackets count as an extension only after the name; at the front they stay part of it.
    EXPECT_EQ(call("cue.parse", { { "text", "(BEAT) JOHN" } }), Json::parse(R"({"ok":{"name":"(BEAT) JOHN","extension":null}})"));
    // The input comes without its outer brackets, so two joined extensions show a closing and an
    // opening one in the middle. Each part is put into its standard form separately: v.o. becomes
    // V.O. and cont. becomes CONT'D.
    EXPECT_EQ(call("cue.normaliseExtension", { { "extension", "v.o.) (cont." } }), Json::parse(R"({"ok":"V.O.) (CONT'D"})"));
    EXPECT_EQ(door.call("heading.parse", "{}"), R"({"error":"heading.parse needs the argument \"text\" as text."})");
}

TEST_F(HeadingsOpsTest, vocabularies_are_listed)
{
    Json vocabulary = call("heading.listVocabulary")["ok"];
    EXPECT_EQ(vocabulary["prefixes"], Json::parse(R"(["INT. ","EXT. ","INT./EXT. ","EXT./INT. ","I/E. ","EST. "])"));
    EXPECT_EQ(vocabulary["settings"], Json::parse(R"(["INT","EXT","INT/EXT","UNKNOWN"])"));
    EXPECT_EQ(vocabulary["timesOfDay"].size(), 14u);
    // Index 13 is the last of the 14 entries, so this fixes the end of the list as well as its
    // length.
    EXPECT_EQ(vocabulary["timesOfDay"][13], "SAME TIME");
    Json extensions = call("cue.listExtensions")["ok"];
    ASSERT_EQ(extensions.size(), 24u);
    EXPECT_EQ(extensions[0], Json::parse(R"({"written":"VO","standard":"V.O."})"));
}

TEST_F(HeadingsOpsTest, speeches_and_statistics_of_the_open_script)
{
    // The blocks are b0 the heading, b1 and b2 Lena's first speech, b3 to b5 Theo's, and b6 and b7
    // Lena's second. The cues differ in case on purpose: "lena" must be counted together with
    // "LENA".
    open(doc({ heading("int. hall - day"), cue("LENA", "V.O."), line("Over here, Theo."), cue("Theo"), paren("(beat)"),
        line("Coming."), cue("lena"), line("Now.") }));
    // The parenthetical b4 is listed among the speech's lines but adds no words, so only "Coming."
    // is counted.
    EXPECT_EQ(call("speeches.list", { { "name", "theo" } }), Json::parse(R"({"ok":[{"cueId":"b3","cueIndex":3,
        "name":"THEO","extension":null,"sceneId":"b0","heading":"INT. HALL - DAY","lineIds":["b4","b5"],"words":1}]})"));
    EXPECT_EQ(call("speeches.list")["ok"].size(), 3u);
    // Lena's four words are the three of "Over here, Theo." and the one of "Now."; her V.O.
    // extension doesn't split her into two speakers.
    EXPECT_EQ(call("dialogue.listStatistics"), Json::parse(R"({"ok":[
        {"name":"LENA","speeches":2,"words":4,"scenes":1,"summary":"2 lines · 4 words · 1 sc"},
        {"name":"THEO","speeches":1,"words":1,"scenes":1,"summary":"1 lines · 1 words · 1 sc"}]})"));
    EXPECT_EQ(call("characters.listNames"), Json::parse(R"({"ok":["LENA","THEO"]})"));
    // The other speaker is looked for backwards. Index 5 is in Theo's speech and finds LENA, while
    // index 7 is in Lena's second speech and finds THEO. Index 2 is in the first speech and finds
    // nobody, although Theo speaks later. An index outside the script answers null, not an error.
    EXPECT_EQ(call("speech.otherSpeaker", { { "index", 5 } }), Json::parse(R"({"ok":"LENA"})"));
    EXPECT_EQ(call("speech.otherSpeaker", { { "index", 7 } }), Json::parse(R"({"ok":"THEO"})"));
    EXPECT_EQ(call("speech.otherSpeaker", { { "index", 2 } }), Json::parse(R"({"ok":null})"));
    EXPECT_EQ(call("speech.otherSpeaker", { { "index", -1 } }), Json::parse(R"({"ok":null})"));
    EXPECT_EQ(call("speech.otherSpeaker", { { "index", 99 } }), Json::parse(R"({"ok":null})"));
}

TEST_F(HeadingsOpsTest, name_line_edits_apply_through_the_edit_list)
{
    open(doc({ action("LENA (V.O.): Over here."), action("CUT TO: the street") }));
    // The block exists but reads as a transition, and the next id doesn't exist at all. Both
    // answer null, so a caller can't tell the two apart.
    EXPECT_EQ(call("speech.convertNameLine", { { "blockId", "b1" } }), Json::parse(R"({"ok":null})"));
    EXPECT_EQ(call("speech.convertNameLine", { { "blockId", "nobody" } }), Json::parse(R"({"ok":null})"));

    Json conversion = call("speech.convertNameLine", { { "blockId", "b0" } })["ok"];
    // The new block's id is generated during the call, so it is taken from the answer and must
    // match the id inside the insert edit.
    std::string dialogue_id = conversion["dialogueId"];
    EXPECT_EQ(conversion["edits"][0], Json::parse(R"({"kind":"update","blockId":"b0",
        "changes":{"type":"character","text":"LENA","extension":"V.O."}})"));
    EXPECT_EQ(conversion["edits"][1], (Json { { "kind", "insert" }, { "afterId", "b0" },
        { "block", { { "id", dialogue_id }, { "type", "dialogue" }, { "text", "Over here." } } } }));
    // Asking changes nothing; the caller applies the edits.
    EXPECT_EQ(door.workspace().document_version(), 1u);

    // The edits go back exactly as they were answered, so both operations must agree on one JSON
    // form. The update changes b0 in place and the insert follows it, which turns two blocks into
    // three.
    ASSERT_TRUE(call("document.applyEdits", { { "edits", conversion["edits"] } }).contains("ok"));
    Json blocks = call("document.get")["ok"]["document"]["blocks"];
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0], Json::parse(R"({"id":"b0","type":"character","text":"LENA","extension":"V.O."})"));
    EXPECT_EQ(blocks[1]["text"], "Over here.");
}

TEST_F(HeadingsOpsTest, the_dual_toggle_answers_one_update)
{
    open(doc({ cue("A"), line("One."), cue("B"), line("Two.") }));
    // Index 1 belongs to the first speech, which has none before it to pair with. Index 3 is a
    // line of the second speech, yet the edit names its cue b2, because the flag lives on the cue.
    EXPECT_EQ(call("dialogue.toggleDual", { { "index", 1 } }), Json::parse(R"({"ok":null})"));
    Json toggle = call("dialogue.toggleDual", { { "index", 3 } });
    EXPECT_EQ(toggle, Json::parse(R"({"ok":{"edits":[{"kind":"update","blockId":"b2","changes":{"dual":true}}]}})"));
    call("document.applyEdits", { { "edits", toggle["ok"]["edits"] } });
    EXPECT_EQ(call("dialogue.toggleDual", { { "index", 2 } }),
        Json::parse(R"({"ok":{"edits":[{"kind":"update","blockId":"b2","changes":{"dual":false}}]}})"));
}

TEST_F(HeadingsOpsTest, renaming_replaces_the_document_and_keeps_notes_on_their_words)
{
    auto document = doc({ cue("THEO"), action("Theo's hat."), cue("LENA") });
    // A document in the workspace is shared and constant, so the note is added to a copy before
    // that copy is opened.
    auto with_note = std::make_shared<Document>(*document);
    Note note;
    note.id = "n_1";
    note.block_id = "b1";
    // In "Theo's hat." the word "hat" covers 7–10. Teddy is one letter longer than Theo, so after
    // the rename the note must cover 8–11.
    note.start = 7;
    note.end = 10;
    note.quote = "hat";
    note.author = "Writer";
    note.at = "2026-01-01T00:00:00.000Z";
    note.text = "Which hat?";
    with_note->comments = std::vector<Note> { note };
    open(with_note);
    std::uint64_t version = door.workspace().document_version();

    // The old name matches in any case. The two places are the cue, which gets the new name in
    // capitals, and the action line, which gets it as typed. The whole rename raises the version
    // by one, however many blocks it touches.
    EXPECT_EQ(call("characters.rename", { { "oldName", "theo" }, { "newName", "Teddy" } }),
        (Json { { "ok", { { "count", 2 }, { "message", "Renamed THEO to TEDDY in 2 places." }, { "version", version + 1 } } } }));
    auto const& renamed = *door.workspace().document();
    EXPECT_EQ(renamed.blocks[0]->text, "TEDDY");
    EXPECT_EQ(renamed.blocks[1]->text, "Teddy's hat.");
    ASSERT_TRUE(renamed.comments);
    EXPECT_EQ((*renamed.comments)[0].start, 8u);
    EXPECT_EQ((*renamed.comments)[0].end, 11u);

    EXPECT_EQ(call("characters.rename", { { "oldName", "LENA" }, { "newName", "Lena Marie" } })["ok"]["message"],
        "Renamed LENA to LENA MARIE in 1 place.");
    DocumentPtr before = door.workspace().document();
    // The name is trimmed and put in capitals for the message, even when nothing matches.
    EXPECT_EQ(door.call("characters.rename", R"({"oldName":"marta ","newName":"ANNA"})"),
        R"({"ok":{"count":0,"message":"MARTA wasn't found.","unchanged":true}})");
    // Names that differ only in case count as the same, so "Teddy's hat." isn't rewritten to
    // "teddy's hat.".
    EXPECT_EQ(call("characters.rename", { { "oldName", "TEDDY" }, { "newName", "teddy" } })["ok"]["unchanged"], true);
    EXPECT_EQ(door.workspace().document(), before);
}

TEST_F(HeadingsOpsTest, completion_is_offered_through_the_door)
{
    open(doc({ heading("INT. KITCHEN - NIGHT"), cue("LENA"), line("Hi."), cue("LE") }));
    // The last cue is itself "LE", but the offer is the longer name that starts with it.
    EXPECT_EQ(call("completion.offer", { { "type", "character" }, { "text", "LE" } }), Json::parse(R"({"ok":"LENA"})"));
    // The offer stops at the end of the location and leaves out " - NIGHT".
    EXPECT_EQ(call("completion.offer", { { "type", "scene_heading" }, { "text", "int. k" } }), Json::parse(R"({"ok":"INT. KITCHEN"})"));
    EXPECT_EQ(call("completion.offer", { { "type", "dialogue" }, { "text", "H" } }), Json::parse(R"({"ok":null})"));
    // An unknown block type is treated like one without completions and answers null.
    EXPECT_EQ(call("completion.offer", { { "type", "villain" }, { "text", "L" } }), Json::parse(R"({"ok":null})"));
}

}
}
