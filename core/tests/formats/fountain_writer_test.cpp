/*
 * Checks the text that write_fountain makes from documents built in memory. The helpers chain:
 * block makes one element, document_of gives the elements ids and a title page, and write returns
 * the finished text, which the tests compare in full. Much of the expected output is about forcing
 * marks, which the writer adds where plain text would read back as another element. The last test
 * closes the circle by passing written text to read_fountain and comparing the blocks in notation.
 */
#include "formats/fountain_notation.h"
#include "support/fixed_environment.h"

#include <quillane/formats/fountain_reader.h>
#include <quillane/formats/fountain_writer.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quillane::formats {
namespace {

using script::Block;
using script::BlockType;
using script::StyleRun;

// The optional callback sets fields beyond type and text, such as depth or styles. It runs last,
// and an empty function is skipped, so plain blocks need no third argument.
Block block(BlockType type, std::string text, std::function<void(Block&)> const& more = {})
{
    Block out;
    out.type = type;
    out.text = std::move(text);
    if (more)
        more(out);
    return out;
}

// Works on copies because the document holds its blocks as shared pointers to const: the id has to
// be set before the block is handed over. Ids run b_1, b_2 and so on in block order.
script::Document document_of(std::vector<Block> const& blocks, script::TitlePage page = {})
{
    script::Document document;
    document.id = "doc_1";
    document.title_page = std::move(page);
    int n = 0;
    for (Block const& b : blocks) {
        Block copy = b;
        copy.id = "b_" + std::to_string(++n);
        document.blocks.push_back(std::make_shared<Block const>(std::move(copy)));
    }
    return document;
}

std::string write(std::vector<Block> const& blocks, script::TitlePage page = {})
{
    return write_fountain(document_of(blocks, std::move(page)));
}

class FountainWriterTest : public ::testing::Test {
protected:
    testing::FixedEnvironment environment;
    script::IdMaker ids { environment };
};

TEST_F(FountainWriterTest, nothing_to_write_gives_a_single_line_feed)
{
    EXPECT_EQ(write({}), "\n");
}

TEST_F(FountainWriterTest, the_title_page_comes_first_in_a_fixed_order)
{
    script::TitlePage page;
    // A value of several lines leaves its key alone on the line and puts each part below, indented
    // by three spaces. A single line stays beside the key.
    page.contact = "1 Canal Row\nLeeds";
    // Extras come after the known fields with their keys as stored, and an empty value still gets
    // its line.
    page.extra = { { "copyright", "(c) 2024 Ann Lee" }, { "Notes", "" } };
    page.title = "The Long Night";
    page.draft_date = "May 2024";
    page.authors = std::vector<std::string> { "Ann Lee", "Bo Park" };
    page.credit = "Written by";
    page.source = "Based on a true story";
    EXPECT_EQ(write({ block(BlockType::Action, "Rain.") }, page),
        "Title: The Long Night\n"
        "Credit: Written by\n"
        "Author:\n"
        "   Ann Lee\n"
        "   Bo Park\n"
        "Source: Based on a true story\n"
        "Draft date: May 2024\n"
        "Contact:\n"
        "   1 Canal Row\n"
        "   Leeds\n"
        "copyright: (c) 2024 Ann Lee\n"
        "Notes: \n"
        "\n"
        "Rain.\n");

    script::TitlePage single_author;
    single_author.authors = std::vector<std::string> { "Ann Lee" };
    // The blank line that closes the title page is written even when no blocks follow.
    EXPECT_EQ(write({}, single_author), "Author: Ann Lee\n\n");
}

TEST_F(FountainWriterTest, blank_lines_inside_a_title_page_value_are_left_out)
{
    // A blank line would end the title page and push the rest of the value into the script.
    script::TitlePage page;
    page.contact = "Ann Lee\n\n  \n1 Canal Row";
    EXPECT_EQ(write({}, page), "Contact:\n   Ann Lee\n   1 Canal Row\n\n");
}

TEST_F(FountainWriterTest, each_block_type_has_its_line)
{
    struct Row {
        Block block;
        std::string line;
    };
    // Headings and transitions are put in capitals. A heading gets the forcing dot when it lacks a
    // prefix such as INT, and a transition gets "> " unless it already was in capitals ending in
    // "TO:", so "cut to:" is forced though its written form looks the same. A section without a
    // depth gets one mark. Act breaks and act ends become centred lines, and a shot has its
    // literal asterisks escaped.
    Row const rows[] = {
        { block(BlockType::SceneHeading, "int pickup truck -- continuous"), "INT PICKUP TRUCK -- CONTINUOUS" },
        { block(BlockType::SceneHeading, "flashback"), ".FLASHBACK" },
        { block(BlockType::SceneHeading, "Int. house - day", [](Block& b) { b.scene_number = "12A"; }),
            "INT. HOUSE - DAY #12A#" },
        { block(BlockType::SceneHeading, "INT. *HOUSE*"), "INT. *HOUSE*" },
        { block(BlockType::Character, "LENA"), "LENA" },
        { block(BlockType::Character, "McCLANE"), "@McCLANE" },
        { block(BlockType::Character, "LENA",
              [](Block& b) {
                  // The writer adds one outer pair of parentheses, so this value comes out as two
                  // groups.
                  b.extension = "V.O.) (FILTERED";
                  b.dual = true;
              }),
            "LENA (V.O.) (FILTERED) ^" },
        { block(BlockType::Character, "LENA", [](Block& b) { b.dual = false; }), "LENA" },
        { block(BlockType::Transition, "CUT TO:"), "CUT TO:" },
        { block(BlockType::Transition, "cut to:"), "> CUT TO:" },
        { block(BlockType::Transition, "fade to black"), "> FADE TO BLACK" },
        { block(BlockType::Transition, "FADE OUT."), "> FADE OUT." },
        { block(BlockType::Centered, "THE END"), "> THE END <" },
        { block(BlockType::Lyric, "La la la"), "~La la la" },
        { block(BlockType::PageBreak, ""), "===" },
        { block(BlockType::Section, "Act One"), "# Act One" },
        { block(BlockType::Section, "Scene", [](Block& b) { b.depth = 3; }), "### Scene" },
        { block(BlockType::Synopsis, "She leaves."), "= She leaves." },
        { block(BlockType::Note, "Check the date"), "[[Check the date]]" },
        { block(BlockType::ActBreak, "act one"), "> ACT ONE <" },
        { block(BlockType::ActEnd, "End of act one"), "> END OF ACT ONE <" },
        { block(BlockType::Shot, "ANGLE ON *the door*"), "ANGLE ON \\*the door\\*" },
        { block(BlockType::Paragraph, "It was late."), "It was late." },
        { block(BlockType::AvRow, "OPEN ON: a beach",
              [](Block& b) {
                  // Picture and sound share one forced action, with the sound on its second line.
                  // The duration follows as a note: 5 gives "[[5s]]", 2.5 keeps its fraction, and
                  // 0 gives none.
                  b.audio = "VO: Summer.";
                  b.seconds = 5;
              }),
            "!VIDEO: OPEN ON: a beach\nAUDIO: VO: Summer. [[5s]]" },
        { block(BlockType::AvRow, "LOGO", [](Block& b) { b.seconds = 2.5; }), "!VIDEO: LOGO\nAUDIO:  [[2.5s]]" },
        { block(BlockType::AvRow, "LOGO", [](Block& b) { b.seconds = 0; }), "!VIDEO: LOGO\nAUDIO: " },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(write({ row.block }), row.line + "\n");
    }
}

TEST_F(FountainWriterTest, speech_follows_its_cue_without_blank_lines)
{
    auto text = write({
        block(BlockType::SceneHeading, "EXT. DOCK - NIGHT"),
        block(BlockType::Character, "LENA"),
        block(BlockType::Parenthetical, "(beat)"),
        block(BlockType::Dialogue, "One.\n\nTwo.\n   "),
        block(BlockType::Action, "She goes."),
    });
    // Blank lines inside the speech are written as exactly two spaces, and the line of three
    // spaces is cut to two: the reader ends a speech at any other blank line. A truly empty line
    // then separates the action.
    EXPECT_EQ(text, "EXT. DOCK - NIGHT\n\nLENA\n(beat)\nOne.\n  \nTwo.\n  \n\nShe goes.\n");
}

TEST_F(FountainWriterTest, action_that_would_read_as_something_else_is_forced)
{
    struct Row {
        std::string text;
        std::string written;
    };
    // The first line decides: capitals with a letter in them could be a cue, and a heading prefix
    // or a leading mark would be taken as such. "1984" has no letter and "..." is no forced
    // heading, so both stay plain. "! wow" needs a second mark because the reader takes one off.
    Row const rows[] = {
        { "He waits.", "He waits." },
        { "HELLO THERE", "!HELLO THERE" },
        { "BANG! 123", "!BANG! 123" },
        { "   INDENTED CAPS\nthen small", "!   INDENTED CAPS\nthen small" },
        { "EXT. yard", "!EXT. yard" },
        { "int the house", "!int the house" },
        { ".45 calibre", "!.45 calibre" },
        { "...and then", "...and then" },
        { "# tag", "!# tag" },
        { "> arrow", "!> arrow" },
        { "~ wave", "!~ wave" },
        { "= sign", "!= sign" },
        { "@ home", "!@ home" },
        { "! wow", "!! wow" },
        { "[[not a note]] really", "![[not a note]] really" },
        { "1984", "1984" },
        { "first line\nSECOND LINE", "first line\nSECOND LINE" },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.text);
        // The "x" before it keeps the tested block from being first, where the title page rule
        // applies as well.
        EXPECT_EQ(write({ block(BlockType::Action, "x"), block(BlockType::Action, row.text) }),
            "x\n\n" + row.written + "\n");
    }
}

TEST_F(FountainWriterTest, a_first_action_that_looks_like_a_title_page_is_forced)
{
    // Text that opens with a known key, or with two key lines, is forced; a single line with an
    // unknown key is not. Once a real title page is written, its closing blank line has ended that
    // part, so the same kind of action needs no mark.
    EXPECT_EQ(write({ block(BlockType::Action, "Title: The Return of Ann") }), "!Title: The Return of Ann\n");
    EXPECT_EQ(write({ block(BlockType::Action, "Scene: one\nDraft: two") }), "!Scene: one\nDraft: two\n");
    EXPECT_EQ(write({ block(BlockType::Action, "Scene: one") }), "Scene: one\n");
    script::TitlePage page;
    page.title = "T";
    EXPECT_EQ(write({ block(BlockType::Action, "Title: again") }, page), "Title: T\n\nTitle: again\n");
}

TEST_F(FountainWriterTest, cues_that_would_not_read_back_as_cues_are_forced)
{
    struct Row {
        std::string name;
        std::string written;
    };
    // Capitals are not limited to ASCII, so "ÉLODIE" stays plain, while a name without capital
    // letters, such as "123" or "名前", is forced. So is a name in capitals that matches a heading,
    // a fixed transition or another mark.
    Row const rows[] = {
        { "BOB", "BOB" },
        { "Bob", "@Bob" },
        { "123", "@123" },
        { "ÉLODIE", "ÉLODIE" },
        { "名前", "@名前" },
        { "NOTE:", "@NOTE:" },
        { "FADE OUT.", "@FADE OUT." },
        { "#1 FAN", "@#1 FAN" },
        { "!BOB", "@!BOB" },
        { "INT. BOB", "@INT. BOB" },
        { ".BOB", "@.BOB" },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(write({ block(BlockType::Character, row.name), block(BlockType::Dialogue, "Hi.") }),
            row.written + "\nHi.\n");
    }
}

TEST_F(FountainWriterTest, styles_become_emphasis_in_the_blocks_that_take_it)
{
    // The run holds start, end, bold, italic and underline in that order; 0-4 covers "Here"
    // because the end is exclusive.
    auto bold_first_word = [](Block& b) { b.styles = { StyleRun { 0, 4, true, false, false } }; };
    EXPECT_EQ(write({ block(BlockType::Action, "Here we go", bold_first_word) }), "**Here** we go\n");
    // With all three styles set, the underline marks go outside the asterisks.
    EXPECT_EQ(write({ block(BlockType::Centered, "THE END", [](Block& b) { b.styles = { { 0, 7, true, true, true } }; }) }),
        "> _***THE END***_ <\n");
    // Headings, cues and the novel's own blocks are written as stored, even when styled or holding markup.
    EXPECT_EQ(write({ block(BlockType::SceneHeading, "INT. A", bold_first_word) }), "INT. A\n");
    for (BlockType type : { BlockType::Paragraph, BlockType::ChapterHeading, BlockType::SceneBreak }) {
        SCOPED_TRACE(script::block_type_id(type));
        EXPECT_EQ(write({ block(type, "Here we go", bold_first_word) }), "Here we go\n");
        EXPECT_EQ(write({ block(type, "Snake_case *and* \\ back") }), "Snake_case *and* \\ back\n");
    }
}

TEST_F(FountainWriterTest, written_elements_read_back_as_they_were)
{
    auto dual = [](Block& b) { b.dual = true; };
    auto depth3 = [](Block& b) { b.depth = 3; };
    auto numbered = [](Block& b) { b.scene_number = "12A"; };
    auto italic = [](Block& b) { b.styles = { StyleRun { 4, 8, false, true, false } }; };
    // The italic run 4-8 covers "*it*" with its literal asterisks, so the writer must keep them
    // apart from the marks it adds. Single and double backslashes must both survive. One element
    // does change: "fade out" returns as "FADE OUT", because transitions are written in capitals.
    auto text = write({
        block(BlockType::SceneHeading, "EXT. DOCK - NIGHT", numbered),
        block(BlockType::Action, "HELLO THERE"),
        block(BlockType::Action, "# not a section"),
        block(BlockType::Character, "Lena"),
        block(BlockType::Dialogue, "One.\n\nTwo."),
        block(BlockType::Character, "BOB", dual),
        block(BlockType::Parenthetical, "(beat)"),
        block(BlockType::Dialogue, "Say *it* \\ now", italic),
        block(BlockType::Transition, "CUT TO:"),
        block(BlockType::Section, "Scene", depth3),
        block(BlockType::Action, "a\\\\b and C:\\path"),
        block(BlockType::Transition, "fade out"),
    });
    // The reader makes fresh ids, so the comparison goes by notation, which leaves ids out.
    auto document = read_fountain(text, ids);
    EXPECT_EQ(testing::notation(*document),
        (std::vector<std::string> {
            ".EXT. DOCK - NIGHT #12A#",
            "!HELLO THERE",
            "!# not a section",
            "@Lena",
            "=One.\n\nTwo.",
            "@BOB ^",
            "_(beat)",
            "=Say *it* \\ now {i4-8}",
            ">CUT TO:",
            "###Scene",
            "!a\\\\b and C:\\path",
            ">FADE OUT",
        }));
}

}
}
