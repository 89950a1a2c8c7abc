/*
 * Checks the Final Draft writer in three ways: against an exact file, by reading its output back
 * with the importer, and through the door's JSON calls. Documents are built from small blocks,
 * with helpers that alter a copy where a test needs a mark the builder doesn't set. The exact
 * comparison pins layout and attribute order, while the round trip shows that reader and writer
 * agree on meaning. A change to one side's rules for cues, page breaks, title lines or revisions
 * therefore usually needs the other side changed too.
 */
#include "support/fixed_environment.h"
#include "support/script_builder.h"

#include <quillane/door.h>
#include <quillane/formats/fdx_reader.h>
#include <quillane/formats/fdx_writer.h>
#include <quillane/script/document_json.h>

#include <gtest/gtest.h>

namespace quillane::formats {
namespace {

using script::BlockType;
using testing::block;

// Blocks are shared and const, so the change is made on a copy and the original stays as it was.
script::BlockPtr with(script::BlockPtr const& original, auto&& change)
{
    script::Block copy = *original;
    change(copy);
    return std::make_shared<script::Block const>(std::move(copy));
}

script::DocumentPtr with_document(script::DocumentPtr const& original, auto&& change)
{
    script::Document copy = *original;
    change(copy);
    return std::make_shared<script::Document const>(std::move(copy));
}

// A refusal is reported here and gives an empty string, so the caller's own comparison fails as
// well instead of reading a missing value.
std::string written(script::Document const& document)
{
    auto text = write_fdx(document);
    EXPECT_TRUE(text) << (text ? "" : text.error());
    return text ? text.value() : "";
}

TEST(FdxWriterTest, writes_the_file_line_by_line)
{
    // Several blocks don't come out one for one. The control character after "Ann" is dropped.
    // TOM's cue takes its extension into the text and loses its bold. ANN's dual mark pulls the
    // speech before hers into the same DualDialogue. Notes and sections are not written, so the
    // two page breaks around the note merge into one StartsNewPage on the next paragraph written,
    // THE END. The omitted heading keeps its number, but its text is replaced by OMITTED. White
    // gets no RevisionID.
    auto document = with_document(testing::document({
        with(block("s1", BlockType::SceneHeading, "INT. PUB - NIGHT"), [](auto& b) { b.scene_number = "12A"; b.revision = "blue"; }),
        with(block("a1", BlockType::Action, "Tom & \"Ann\"\x01"), [](auto& b) { b.styles = { { .start = 0, .end = 3, .bold = true } }; }),
        with(block("c1", BlockType::Character, "TOM"), [](auto& b) { b.extension = "V.O."; b.styles = { { .start = 0, .end = 3, .bold = true } }; }),
        block("d1", BlockType::Dialogue, "Hi."),
        with(block("c2", BlockType::Character, "ANN"), [](auto& b) { b.dual = true; }),
        block("p2", BlockType::Parenthetical, "(quietly)"),
        block("d2", BlockType::Dialogue, "Hey."),
        block("pb", BlockType::PageBreak),
        block("n1", BlockType::Note, "hidden"),
        block("pb2", BlockType::PageBreak),
        block("t1", BlockType::Centered, "THE END"),
        block("sec", BlockType::Section, "Act"),
        with(block("o1", BlockType::SceneHeading, "INT. GONE"), [](auto& b) { b.omitted = true; b.scene_number = "13"; b.revision = "pink"; }),
        with(block("x1", BlockType::Action, "white"), [](auto& b) { b.revision = "white"; }),
    }), [](script::Document& d) {
        // The title is written in capitals, and "Written by" is filled in because there are
        // authors but no credit. Contact is split at its line break, with the draft date after it
        // as the last left line, the place where the reader looks for it.
        d.title_page.title = "Harbour";
        d.title_page.authors = std::vector<std::string> { "Ann Lee" };
        d.title_page.contact = "ann@x\n555";
        d.title_page.draft_date = "Draft 1";
        // A set's ID is its place in this list. Pink stands at 1 and 3 and its text takes the
        // later one, 3, which is also the active set; blue takes 2.
        d.revisions = std::vector<script::RevisionEntry> { { "pink", "2026-01-01" }, { "blue", "2026-01-02" }, { "pink", "2026-01-03" } };
    });
    EXPECT_EQ(written(*document),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
        "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"5\">\n"
        "  <Content>\n"
        "    <Paragraph Type=\"Scene Heading\" Number=\"12A\"><Text RevisionID=\"2\">INT. PUB - NIGHT</Text></Paragraph>\n"
        "    <Paragraph Type=\"Action\"><Text Style=\"Bold\">Tom</Text><Text> &amp; &quot;Ann&quot;</Text></Paragraph>\n"
        "    <Paragraph>\n"
        "      <DualDialogue>\n"
        "        <Paragraph Type=\"Character\"><Text>TOM (V.O.)</Text></Paragraph>\n"
        "        <Paragraph Type=\"Dialogue\"><Text>Hi.</Text></Paragraph>\n"
        "        <Paragraph Type=\"Character\"><Text>ANN</Text></Paragraph>\n"
        "        <Paragraph Type=\"Parenthetical\"><Text>(quietly)</Text></Paragraph>\n"
        "        <Paragraph Type=\"Dialogue\"><Text>Hey.</Text></Paragraph>\n"
        "      </DualDialogue>\n"
        "    </Paragraph>\n"
        "    <Paragraph StartsNewPage=\"Yes\" Type=\"Action\" Alignment=\"Center\"><Text>THE END</Text></Paragraph>\n"
        "    <Paragraph Type=\"Scene Heading\" Number=\"13\"><Text RevisionID=\"3\">OMITTED</Text></Paragraph>\n"
        "    <Paragraph Type=\"Action\"><Text>white</Text></Paragraph>\n"
        "  </Content>\n"
        "  <TitlePage>\n"
        "    <Content>\n"
        "      <Paragraph Alignment=\"Center\" Type=\"Title Page\"><Text>HARBOUR</Text></Paragraph>\n"
        "      <Paragraph Alignment=\"Center\" Type=\"Title Page\"><Text></Text></Paragraph>\n"
        "      <Paragraph Alignment=\"Center\" Type=\"Title Page\"><Text>Written by</Text></Paragraph>\n"
        "      <Paragraph Alignment=\"Center\" Type=\"Title Page\"><Text></Text></Paragraph>\n"
        "      <Paragraph Alignment=\"Center\" Type=\"Title Page\"><Text>Ann Lee</Text></Paragraph>\n"
        "      <Paragraph Alignment=\"Left\" Type=\"Title Page\"><Text></Text></Paragraph>\n"
        "      <Paragraph Alignment=\"Left\" Type=\"Title Page\"><Text>ann@x</Text></Paragraph>\n"
        "      <Paragraph Alignment=\"Left\" Type=\"Title Page\"><Text>555</Text></Paragraph>\n"
        "      <Paragraph Alignment=\"Left\" Type=\"Title Page\"><Text>Draft 1</Text></Paragraph>\n"
        "    </Content>\n"
        "  </TitlePage>\n"
        "  <Revisions ActiveSet=\"3\" Location=\"7.75\" RevisionMode=\"No\" RevisionsShown=\"Active\" ShowAllMarks=\"No\" ShowAllSets=\"Yes\">\n"
        "    <Revision Color=\"#FFFFD6D6E5E5\" FullRevision=\"No\" ID=\"1\" Mark=\"*\" Name=\"Pink Rev.\" Style=\"\" />\n"
        "    <Revision Color=\"#CFCFE3E3FFFF\" FullRevision=\"No\" ID=\"2\" Mark=\"*\" Name=\"Blue Rev.\" Style=\"\" />\n"
        "    <Revision Color=\"#FFFFD6D6E5E5\" FullRevision=\"No\" ID=\"3\" Mark=\"*\" Name=\"Pink Rev.\" Style=\"\" />\n"
        "  </Revisions>\n"
        "</FinalDraft>\n");
}

TEST(FdxWriterTest, a_plain_script_has_no_title_page_or_revisions_and_prose_is_refused)
{
    // A credit alone is not enough to bring a title page into the file.
    auto plain = with_document(testing::document({ block("a", BlockType::Action, "x") }),
        [](script::Document& d) { d.title_page.credit = "Written by"; });
    auto text = written(*plain);
    // Searching for the bare word also catches attributes such as RevisionID, not just the list of
    // sets.
    EXPECT_EQ(text.find("TitlePage"), std::string::npos);
    EXPECT_EQ(text.find("Revision"), std::string::npos);
    for (auto format : { script::FormatId::Novel, script::FormatId::Commercial }) {
        // Both refused formats have no blocks, so the refusal comes from the format alone. An
        // empty stage play, by contrast, is accepted.
        auto refused = write_fdx(*testing::document({}, format));
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error(), "Final Draft export is for screenplays and teleplays.");
    }
    EXPECT_TRUE(write_fdx(*testing::document({}, script::FormatId::StagePlay)));
}

TEST(FdxWriterTest, what_is_written_reads_back_the_same)
{
    // Every value here is one that survives the trip. The omitted heading already reads OMITTED,
    // since the writer would replace other text. The extension "V.O.) (FILTERED" is written as
    // "LENA (V.O.) (FILTERED)" and must come back as one extension, not two. The page break
    // travels as an attribute of the transition after it and has to become a block again, and the
    // empty line of dialogue must not vanish.
    auto original = with_document(testing::document({
        with(block("s1", BlockType::SceneHeading, "INT. KITCHEN - NIGHT"), [](auto& b) { b.scene_number = "7B"; b.revision = "pink"; }),
        with(block("a1", BlockType::Action, "A  B <c> & 'd' caf\xC3\xA9 \xF0\x9F\x98\x80"), [](auto& b) {
            // Offsets count é as one character: it sits at 18, so the last run covers é and the
            // space after it and stops just before the emoji at 20.
            b.styles = { { .start = 0, .end = 1, .bold = true }, { .start = 3, .end = 4, .italic = true, .underline = true },
                { .start = 18, .end = 20, .bold = true, .italic = true, .underline = true } };
        }),
        block("a2", BlockType::Action, "    indented\nsecond line"),
        with(block("c1", BlockType::Character, "LENA"), [](auto& b) { b.extension = "V.O.) (FILTERED"; }),
        block("p1", BlockType::Parenthetical, "(beat)"),
        block("d1", BlockType::Dialogue, ""),
        with(block("c2", BlockType::Character, "THEO"), [](auto& b) { b.dual = true; }),
        block("d2", BlockType::Dialogue, "Both at once."),
        block("pb", BlockType::PageBreak),
        block("t1", BlockType::Transition, "CUT TO:"),
        block("sh", BlockType::Shot, "ANGLE ON THE DOOR"),
        block("ce", BlockType::Centered, "INTERMISSION"),
        block("ly", BlockType::Lyric, "La la"),
        block("ab", BlockType::ActBreak, "ACT TWO"),
        block("ae", BlockType::ActEnd, "END OF ACT TWO"),
        with(block("o1", BlockType::SceneHeading, "OMITTED"), [](auto& b) { b.omitted = true; b.revision = "blue-2"; }),
    }), [](script::Document& d) {
        // Already in capitals, because the writer would raise it and the comparison would then
        // fail.
        d.title_page.title = "HARBOUR";
        d.title_page.credit = "Screenplay by";
        d.title_page.authors = std::vector<std::string> { "Ann Lee", "Bo Chan" };
        d.title_page.contact = "ann@example.com\n+1 555 0100";
        // Has both "draft" and a year, so the reader takes this last left line as the date and not
        // as more contact.
        d.title_page.draft_date = "Blue Draft 2026";
        // The reader dates each colour with the current day and lists colours in its own order, so
        // these entries use the fixed clock's day and put pink before blue-2.
        d.revisions = std::vector<script::RevisionEntry> { { "pink", "2026-01-01" }, { "blue-2", "2026-01-01" } };
    });
    testing::FixedEnvironment environment;
    script::IdMaker ids(environment);
    auto read = import_fdx(written(*original), script::FormatId::Feature, ids);
    ASSERT_TRUE(read) << read.error();
    auto const& back = *read.value();
    // Stops the test when the counts differ, as the loop below indexes both lists.
    ASSERT_EQ(back.blocks.size(), original->blocks.size());
    for (std::size_t i = 0; i < back.blocks.size(); ++i) {
        // Ids are not carried by the file and the reader makes new ones, so the new id is copied
        // over before comparing.
        script::Block expected = *original->blocks[i];
        expected.id = back.blocks[i]->id;
        EXPECT_EQ(script::block_to_json(*back.blocks[i]), script::block_to_json(expected)) << i;
    }
    EXPECT_EQ(back.title_page, original->title_page);
    EXPECT_EQ(back.revisions, original->revisions);
}

TEST(FdxWriterTest, door_reads_and_writes_final_draft_text)
{
    testing::FixedEnvironment environment;
    Door door(environment);
    auto call = [&](std::string_view op, Json const& args) { return Json::parse(door.call(op, args.dump())); };

    std::string file = "<FinalDraft><Content><Paragraph Type=\"Character\"><Text>LENA (V.O.)</Text></Paragraph>"
                       "</Content></FinalDraft>";
    Json read = call("fdx.read", { { "text", file }, { "format", "short" } });
    ASSERT_TRUE(read.contains("ok")) << read.dump();
    EXPECT_EQ(read["ok"]["format"], "short");
    EXPECT_EQ(read["ok"]["blocks"][0]["text"], "LENA");
    EXPECT_EQ(read["ok"]["blocks"][0]["extension"], "V.O.");
    EXPECT_EQ(call("fdx.read", { { "text", "<FinalDraft>" } }),
        Json({ { "error", "Not a readable Final Draft file (Unclosed <FinalDraft>)." } }));

    // Without a document argument the door writes the script it currently holds. Nothing has been
    // opened, so that is its starting script, with an empty scene heading. The earlier fdx.read
    // only returned a document and didn't make it current, or LENA's cue would be here instead.
    Json current = call("fdx.write", Json::object());
    ASSERT_TRUE(current.contains("ok")) << current.dump();
    EXPECT_NE(current["ok"].get<std::string>().find("<Paragraph Type=\"Scene Heading\"><Text></Text></Paragraph>"), std::string::npos);

    // What fdx.read returns can be handed straight back, and the extension it split off is joined
    // to the cue again.
    Json given = call("fdx.write", { { "document", read["ok"] } });
    ASSERT_TRUE(given.contains("ok")) << given.dump();
    EXPECT_NE(given["ok"].get<std::string>().find("<Text>LENA (V.O.)</Text>"), std::string::npos);
    Json spot = read["ok"];
    // Only the format changes, so the refusal can't come from the blocks.
    spot["format"] = "novel";
    EXPECT_EQ(call("fdx.write", { { "document", spot } }),
        Json({ { "error", "Final Draft export is for screenplays and teleplays." } }));
}

}
}
