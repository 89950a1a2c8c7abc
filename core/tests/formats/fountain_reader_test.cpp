/*
 * Checks how read_fountain turns Fountain text into a script document, mostly with tables of input
 * and expected blocks. A table row goes through read, and check compares the whole list of
 * resulting blocks in the compact notation. Title pages, ids, formats and scene numbers are
 * asserted on the document's own fields, because the notation leaves them out or cannot tell them
 * from text. The last tests feed very large or unclosed input and pin where reading stops.
 */
#include "formats/fountain_notation.h"
#include "support/fixed_environment.h"

#include <quillane/formats/fountain_reader.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillane::formats {
namespace {

using Lines = std::vector<std::string>;

struct Case {
    std::string fountain;
    Lines expected;
};

class FountainReaderTest : public ::testing::Test {
protected:
    // Passes the fixture's ids to the reader, so two reads in one test draw from the same maker
    // and must still get different block ids.
    script::DocumentPtr read(std::string_view text, script::FormatId format = script::FormatId::Feature)
    {
        return read_fountain(text, ids, format);
    }

    // Compares complete lists, so an extra, missing or misplaced block fails just as wrong text
    // does. The trace names the row by its input, since a failed EXPECT lets the loop go on.
    void check(std::vector<Case> const& cases)
    {
        for (auto const& row : cases) {
            SCOPED_TRACE(row.fountain);
            EXPECT_EQ(testing::notation(*read(row.fountain)), row.expected);
        }
    }

    testing::FixedEnvironment environment;
    script::IdMaker ids { environment };
};

TEST_F(FountainReaderTest, empty_text_gives_an_empty_title_page_and_no_blocks)
{
    for (std::string_view text : { "", "\n", "\n\n\n", "   \n\t\n" }) {
        auto document = read(text);
        EXPECT_TRUE(document->blocks.empty());
        EXPECT_EQ(document->title_page, script::TitlePage {});
    }
}

TEST_F(FountainReaderTest, the_document_gets_the_given_format_and_fresh_ids)
{
    // Two identical cues with their speeches give four blocks, so indexes 0 and 2 hold the same
    // content and must differ in id.
    auto document = read("BOB\nHi.\n\nBOB\nHi.", script::FormatId::TvSingleCam);
    EXPECT_EQ(document->format, script::FormatId::TvSingleCam);
    EXPECT_TRUE(document->id.starts_with("doc_"));
    ASSERT_EQ(document->blocks.size(), 4u);
    EXPECT_TRUE(document->blocks[0]->id.starts_with("b_"));
    EXPECT_NE(document->blocks[0]->id, document->blocks[2]->id);
    EXPECT_NE(read("BOB\nHi.")->blocks[0]->id, document->blocks[0]->id);
}

TEST_F(FountainReaderTest, line_ends_and_boneyard_are_settled_before_anything_else)
{
    check({
        { "INT. HOUSE - DAY\r\n\r\nRain.", { ".INT. HOUSE - DAY", "!Rain." } },
        { "INT. HOUSE - DAY\r\rRain.", { ".INT. HOUSE - DAY", "!Rain." } },
        { "INT. HOUSE - DAY\rRain.", { "!INT. HOUSE - DAY\nRain." } },
        // A boneyard inside a heading line goes before the line is classified.
        { "EXT. BAYOU /* cut this */ROAD - NIGHT\n\nMud.", { ".EXT. BAYOU ROAD - NIGHT", "!Mud." } },
        { "Start./* one\n\ntwo */ End.", { "!Start. End." } },
        // The line feeds on either side of a removed boneyard stay, so they make a blank line.
        { "Something.\n/*\nnope\n*/\nOK.", { "!Something.", "!OK." } },
        { "a /* x */ b /* y", { "!a  b /* y" } },
        { "Keep /* open\n\nLater.", { "!Keep /* open", "!Later." } },
        { "/*/ still open", { "!/*/ still open" } },
        // Bytes that are not UTF-8 read as U+FFFD, after the boneyard, whose removal may join them.
        { "\xE3/* x */\x81\x82 go", { "!\xE3\x81\x82 go" } },
        { "go \xE3\x81 *now*", { "!go \xEF\xBF\xBD\xEF\xBF\xBD now {i6-9}" } },
    });
    auto titled = read("Title: Night /* working title */\n\nGo.");
    EXPECT_EQ(titled->title_page.title, "Night");
}

TEST_F(FountainReaderTest, a_title_page_needs_a_key_line_first_and_a_known_key)
{
    // Indented lines carry on the value above them, trimmed and joined with line feeds; a value
    // that starts on the line below its key gets no leading one. Emphasis marks stay in the value
    // as typed.
    auto page = read("Title:\n    _**BRICK & STEEL**_\n    _**FULL RETIRED**_\nCredit: Written by\nAuthors: Stu Maschwitz\n"
                     "Source: Story by KTM\nDraft date: 1/20/2012\nContact:\n    Next Level Productions\n"
                     "    1588 Mission Dr.\n\nEXT. A - DAY\n\nGo.");
    EXPECT_EQ(page->title_page.title, "_**BRICK & STEEL**_\n_**FULL RETIRED**_");
    EXPECT_EQ(page->title_page.credit, "Written by");
    EXPECT_EQ(page->title_page.authors, (std::vector<std::string> { "Stu Maschwitz" }));
    EXPECT_EQ(page->title_page.source, "Story by KTM");
    EXPECT_EQ(page->title_page.draft_date, "1/20/2012");
    EXPECT_EQ(page->title_page.contact, "Next Level Productions\n1588 Mission Dr.");
    EXPECT_EQ(page->title_page.extra, std::nullopt);
    EXPECT_EQ(testing::notation(*page), (Lines { ".EXT. A - DAY", "!Go." }));

    // With no blank line anywhere, the whole text was title page.
    auto whole = read("Title: The Long Night\nAuthor: Ann Lee\nDraft date: May");
    EXPECT_EQ(whole->title_page.title, "The Long Night");
    EXPECT_EQ(whole->title_page.authors, (std::vector<std::string> { "Ann Lee" }));
    EXPECT_TRUE(whole->blocks.empty());

    // "Scene: one" is a key line, but with no known key at the start of a later line the text
    // stays script. A plain or blank line before "Title:" prevents a title page as well.
    check({
        { "Scene: one\nTwo: three\n\nGo.", { "!Scene: one\nTwo: three", "!Go." } },
        { "Hello\nTitle: X\n\nGo.", { "!Hello\nTitle: X", "!Go." } },
        { "\nTitle: X\n\nGo.", { "!Title: X", "!Go." } },
        // A key counts only at the start of a line, so an indented known key does not make a title page.
        { "Scene: one\n  Title: X\n\nGo.", { "!Scene: one\n  Title: X", "!Go." } },
    });
}

TEST_F(FountainReaderTest, title_page_keys_map_to_fields_and_the_rest_to_extras)
{
    // A repeated key replaces the earlier value, so "One" gives way to "Two". Author and Authors
    // fill the same field, so "B" and "C" replace "A". The indented "Draft date:" carries on the
    // title and leaves "May" alone.
    auto page = read("Scene: one\nCopyright: (c) 2024 Ann\nNOTES: first\n   second\nContact Info: ann@example.com\n"
                     "Draft Date: May\nTitle: One\nTitle: Two\n  Draft date: indented\nAuthor: A\nAuthors: B\n  C\n\n");
    EXPECT_EQ(page->title_page.title, "Two\nDraft date: indented");
    EXPECT_EQ(page->title_page.draft_date, "May");
    EXPECT_EQ(page->title_page.authors, (std::vector<std::string> { "B", "C" }));
    using Extra = std::vector<std::pair<std::string, std::string>>;
    // Unknown keys are stored in lower case, in the order of the text. "Contact Info" is one of
    // them, not the contact field.
    EXPECT_EQ(page->title_page.extra, (Extra { { "scene", "one" }, { "copyright", "(c) 2024 Ann" },
                                          { "notes", "first\nsecond" }, { "contact info", "ann@example.com" } }));
    EXPECT_TRUE(page->blocks.empty());

    EXPECT_EQ(read("Authors: B\nAuthor: A\n\n")->title_page.authors, (std::vector<std::string> { "A" }));
    // A key without a value still sets its field: the title is an empty string instead of unset,
    // and the authors are an empty list, not a list with one empty name.
    auto empty_values = read("Title:\nAuthor:\n\nGo.");
    EXPECT_EQ(empty_values->title_page.title, "");
    EXPECT_EQ(empty_values->title_page.authors, std::vector<std::string> {});
}

TEST_F(FountainReaderTest, scene_headings_need_a_blank_line_after_them)
{
    // Prefixes count in either case but need a dot, slash form, space or tab after them, which
    // "INTERIOR" and a bare "EXT" lack. A leading dot forces a heading unless a second dot or a
    // space follows it. The end of the text serves as the blank line after, and a heading may
    // directly follow a line of action.
    check({
        { "EXT. BAYOU ROAD - NIGHT\n\nMud.", { ".EXT. BAYOU ROAD - NIGHT", "!Mud." } },
        { "EXT. BAYOU ROAD - NIGHT\nMud.", { "!EXT. BAYOU ROAD - NIGHT\nMud." } },
        { "Mud.\nEXT. BAYOU ROAD - NIGHT\n\nGo.", { "!Mud.", ".EXT. BAYOU ROAD - NIGHT", "!Go." } },
        // Without the blank line after it, a heading in capitals is still action, never a cue.
        { "Mud.\n\nINT. HOUSE - DAY\nShe waits.", { "!Mud.", "!INT. HOUSE - DAY\nShe waits." } },
        { ".FLASHBACK\nShe waits.", { "!.FLASHBACK\nShe waits." } },
        { "int pickup truck -- continuous\n\nGo.", { ".int pickup truck -- continuous", "!Go." } },
        { "INT/EXT CAR - DAY\n", { ".INT/EXT CAR - DAY" } },
        { "EXT./INT. CAR\n", { ".EXT./INT. CAR" } },
        { "I/E CAR\n", { ".I/E CAR" } },
        { "EST. CITY SKYLINE - DAWN", { ".EST. CITY SKYLINE - DAWN" } },
        { "INT.HOUSE", { ".INT.HOUSE" } },
        { "int\thouse", { ".int\thouse" } },
        { "INTERIOR HOUSE\n", { "!INTERIOR HOUSE" } },
        { "EXT\n", { "!EXT" } },
        { ".flashback\n\n", { ".flashback" } },
        { ".45 CALIBRE\n", { ".45 CALIBRE" } },
        { "...and then\n\n", { "!...and then" } },
        { ". NOT A HEADING\n", { "!. NOT A HEADING" } },
    });
}

TEST_F(FountainReaderTest, a_trailing_scene_number_is_taken_off_the_heading)
{
    // Text and number are compared separately because the notation prints a number as " #12A#",
    // just as it would print one left in the text.
    struct NumberCase {
        std::string line;
        std::string text;
        std::optional<std::string> number;
    };
    // A number may hold letters, digits, dots, hyphens and underscores, and must end the line but
    // for spaces. If the marks enclose nothing or a space, or more text follows, the heading keeps
    // them.
    NumberCase const cases[] = {
        { "INT. HOUSE - DAY #12A#", "INT. HOUSE - DAY", "12A" },
        { "INT. HOUSE - DAY   #1.2-b_c#  ", "INT. HOUSE - DAY", "1.2-b_c" },
        { "INT. HOUSE#7#", "INT. HOUSE", "7" },
        { ".SNIPER POV #A3#", "SNIPER POV", "A3" },
        { "INT. HOUSE ##", "INT. HOUSE ##", std::nullopt },
        { "INT. HOUSE #1 2#", "INT. HOUSE #1 2#", std::nullopt },
        { "INT. HOUSE #1##", "INT. HOUSE #1##", std::nullopt },
        { "INT. HOUSE #1# NIGHT", "INT. HOUSE #1# NIGHT", std::nullopt },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.line);
        auto document = read(row.line + "\n\n");
        ASSERT_EQ(document->blocks.size(), 1u);
        EXPECT_EQ(document->blocks[0]->type, script::BlockType::SceneHeading);
        EXPECT_EQ(document->blocks[0]->text, row.text);
        EXPECT_EQ(document->blocks[0]->scene_number, row.number);
    }
}

TEST_F(FountainReaderTest, transitions_are_fixed_forced_or_capitals_ending_in_to)
{
    // Fixed lines such as "FADE OUT." stand alone even with text directly above and below.
    // Capitals ending in "TO:" need a word before it, a blank line after them, and one before
    // unless they open the text. A leading ">" forces a transition in any case, even an empty one.
    check({
        { "CUT TO:\n\nINT. A - DAY\n", { ">CUT TO:", ".INT. A - DAY" } },
        { "Mud.\n\nSMASH CUT TO:\n\nGo.", { "!Mud.", ">SMASH CUT TO:", "!Go." } },
        { "Mud.\nCUT TO:\n\nGo.", { "!Mud.\nCUT TO:", "!Go." } },
        { "CUT TO:\nGo.", { "!CUT TO:\nGo." } },
        { "Mud.\nFADE OUT.\nGo.", { "!Mud.", ">FADE OUT.", "!Go." } },
        { "FADE IN:\nFADE TO BLACK.\nCUT TO BLACK.", { ">FADE IN:", ">FADE TO BLACK.", ">CUT TO BLACK." } },
        // Trimmed before it is tested, so blanks after the colon don't matter.
        { "NOT A TRANSITION TO:  \n\nGo.", { ">NOT A TRANSITION TO:", "!Go." } },
        { "Smash cut to:\n\nGo.", { "!Smash cut to:", "!Go." } },
        { "CUT TO: (LATER)\n\n", { "!CUT TO: (LATER)" } },
        { "TO:\n\n", { "!TO:" } },
        { ">fade to black\n", { ">fade to black" } },
        { "  > FORCE Transition", { ">FORCE Transition" } },
        { ">", { ">" } },
    });
}

TEST_F(FountainReaderTest, cues_are_capitals_or_forced_between_a_blank_line_and_speech)
{
    // A cue needs speech on the next line even when "@" forces it; the sign lifts the rule on
    // capitals and allows an empty name. An unforced name must hold a letter, so "3CPO" passes and
    // "1984" does not, and a final colon rules it out. "(CONT'D)" is dropped, while other
    // extensions stay in the case they were typed.
    check({
        { "MARKUS\nWe're close.", { "@MARKUS", "=We're close." } },
        { "Markus\nWe're close.", { "!Markus\nWe're close." } },
        { "@Markus\nWe're close.", { "@Markus", "=We're close." } },
        { "@  McCLANE\nYippee.", { "@McCLANE", "=Yippee." } },
        { "LENA (os)\nOver here.", { "@LENA (os)", "=Over here." } },
        { "HANS (on the radio)\nWhat?", { "@HANS (on the radio)", "=What?" } },
        { "LENA (V.O.) (CONT'D)\nHi.", { "@LENA (V.O.)", "=Hi." } },
        { "LENA (CONT'D)\nHi.", { "@LENA", "=Hi." } },
        { "BOB ^\nHi.", { "@BOB ^", "=Hi." } },
        { "BUT (Dual)   ^\nHi.", { "@BUT (Dual) ^", "=Hi." } },
        { "3CPO\nBeep.", { "@3CPO", "=Beep." } },
        { "DR. BENNET\nYour pills.", { "@DR. BENNET", "=Your pills." } },
        { "        DAVE\n    Nice day.", { "@DAVE", "=Nice day." } },
        { "BOB\n\nHi.", { "!BOB", "!Hi." } },
        { "Mud.\nBOB\nHi.", { "!Mud.\nBOB\nHi." } },
        { "NOTE:\nHi.", { "!NOTE:\nHi." } },
        { "1984\nHi.", { "!1984\nHi." } },
        { "BOB", { "!BOB" } },
        { "@", { "!@" } },
        { "@\nHi.", { "@", "=Hi." } },
    });
}

TEST_F(FountainReaderTest, speech_holds_dialogue_and_parentheticals_until_a_blank_line)
{
    // A line wholly in parentheses is its own block and splits the dialogue around it; other lines
    // join with line feeds. A line of two blanks adds nothing right after a parenthetical, but
    // after "One." it leaves a line feed even when the speech ends there.
    check({
        { "LENA\n(Not looking up.)\nWe're close. I can feel it.",
            { "@LENA", "_(Not looking up.)", "=We're close. I can feel it." } },
        { "LENA\nOne.\n(beat)\nTwo.\nThree.", { "@LENA", "=One.", "_(beat)", "=Two.\nThree." } },
        { "LENA\n  (beat)  \n(again)\nTwo.", { "@LENA", "_(beat)", "_(again)", "=Two." } },
        { "LENA\n    Indented.   \n", { "@LENA", "=Indented." } },
        // Nothing else starts inside a speech.
        { "LENA\nHi.\nINT. HOUSE - DAY\n\nGo.", { "@LENA", "=Hi.\nINT. HOUSE - DAY", "!Go." } },
        { "LENA\n# not a section\n>not a transition\n===", { "@LENA", "=# not a section\n>not a transition\n===" } },
        // Exactly two blanks keep an empty line in the speech; anything else ends it.
        { "LENA\nOne.\n  \nTwo.", { "@LENA", "=One.\n\nTwo." } },
        { "LENA\nOne.\n   \nTwo.", { "@LENA", "=One.", "!Two." } },
        { "LENA\nOne.\n\t\nTwo.", { "@LENA", "=One.", "!Two." } },
        { "LENA\n(beat)\n  \nTwo.", { "@LENA", "_(beat)", "=Two." } },
        { "LENA\nOne.\n  \n\nGo.", { "@LENA", "=One.\n", "!Go." } },
        { "LENA\nOne.\n\nBOB ^\nTwo.", { "@LENA", "=One.", "@BOB ^", "=Two." } },
    });
}

TEST_F(FountainReaderTest, marked_lines_make_their_elements)
{
    // One equals sign makes a synopsis, three or more a page break, two neither. Section depth
    // stops at six: a seventh "#" stays in the text, so that expected string is six marks of depth
    // followed by "# Seven". A note must close on its own line and fill it. Action keeps the
    // spaces at the start of a line and loses those at the end.
    check({
        { "===", { "===" } },
        { "  =====  ", { "===" } },
        { "==", { "!==" } },
        { "== x", { "!== x" } },
        { "# Act One", { "#Act One" } },
        { "###Scene", { "###Scene" } },
        { "###### Six", { "######Six" } },
        { "####### Seven", { "####### Seven" } },
        { "#", { "#" } },
        { "= A synopsis. ", { "+A synopsis." } },
        { "=", { "+" } },
        { "[[A note]]", { "[[A note]]" } },
        { "  [[ spaced ]]  ", { "[[spaced]]" } },
        { "Text [[inline]] here.", { "!Text [[inline]] here." } },
        { "[[open\nclose]]", { "![[open\nclose]]" } },
        { "> THE END <", { "><THE END" } },
        { "><", { "><" } },
        { "~La la la", { "~La la la" } },
        { "~ La\nMore", { "~La", "!More" } },
        { "!INT. HOUSE - DAY\n\n", { "!INT. HOUSE - DAY" } },
        { "!  spaced out", { "!  spaced out" } },
        { "!BOB\nHi.", { "!BOB\nHi." } },
        { "  Indented.  \n    More.", { "!  Indented.\n    More." } },
        { "Hello.\n\n\nWorld.", { "!Hello.", "!World." } },
    });
}

TEST_F(FountainReaderTest, emphasis_is_read_in_the_blocks_that_take_it)
{
    // Offsets count the text once the marks are removed, with the end exclusive: "**Run** *now*"
    // becomes "Run now", bold 0-3 and italic 4-7. A parenthesis counts, so "softly" starts at 1,
    // and so does the line feed between "One" and "two".
    check({
        { "**Run** *now*", { "!Run now {b0-3 i4-7}" } },
        { "LENA\n(*softly*)\n_Now_.", { "@LENA", "_(softly) {i1-7}", "=Now. {u0-3}" } },
        { "LENA\n*One\ntwo*", { "@LENA", "=One\ntwo {i0-7}" } },
        { "> **THE END** <", { "><THE END {b0-7}" } },
        { "~*la*", { "~la {i0-2}" } },
        { "Back\\\\slash", { "!Back\\slash" } },
        // Headings, cues, transitions, sections, synopses and notes keep their text as typed.
        { "INT. *HOUSE* - DAY\n\n", { ".INT. *HOUSE* - DAY" } },
        { "@*BOB*\nHi.", { "@*BOB*", "=Hi." } },
        { "> *cut* <x", { ">*cut* <x" } },
        { "# *Act*", { "#*Act*" } },
        { "= *x*", { "+*x*" } },
        { "[[*x*]]", { "[[*x*]]" } },
    });
}

TEST_F(FountainReaderTest, hostile_text_reads_in_one_pass)
{
    // The largest file the program opens, as one line.
    constexpr std::size_t fifty_mib = 50 * 1024 * 1024;
    EXPECT_EQ(read(std::string(fifty_mib, 'a'))->blocks.at(0)->text.size(), fifty_mib);

    // A boneyard and a note that never close, mark characters and parentheses by the million. The
    // benchmark reads them at 50 MiB and measures how the time grows.
    constexpr std::size_t eight_mib = 8 * 1024 * 1024;
    // The opening mark stays in the text when nothing closes it, which accounts for the two extra
    // bytes.
    auto unclosed = read("BOB\n/*" + std::string(eight_mib, 'x'));
    EXPECT_EQ(testing::notation(*unclosed).at(0), "@BOB");
    EXPECT_EQ(unclosed->blocks.at(1)->text.size(), eight_mib + 2);

    std::string note = "[[" + std::string(eight_mib, ' ') + "x";
    EXPECT_EQ(read(note)->blocks.at(0)->text, note);

    std::string marks;
    // Each copy ends in a backslash, which escapes the asterisk that starts the next one.
    while (marks.size() < eight_mib)
        marks += "*_**_***\\";
    auto emphasised = read(marks);
    ASSERT_EQ(emphasised->blocks.size(), 1u);
    // Reading collects one run beyond the limit and then stops, so the count itself shows that the
    // block holds too many.
    EXPECT_EQ(emphasised->blocks[0]->styles.size(), script::block_limits::styles + 1);

    // Parentheses that never close are dropped from the cue and do not become an extension.
    std::string cue = "LENA " + std::string(eight_mib, '(') + "\nHi.";
    EXPECT_EQ(testing::notation(*read(cue)), (Lines { "@LENA", "=Hi." }));
}

TEST_F(FountainReaderTest, reading_stops_one_block_past_what_a_document_may_hold)
{
    std::string paragraphs;
    for (int i = 0; i < 60'000; ++i)
        paragraphs += "Go.\n\n";
    // 60,000 paragraphs are offered but one block over the limit is kept: enough for a document
    // check to refuse it, without building the rest.
    EXPECT_EQ(read(paragraphs)->blocks.size(), script::document_limits::blocks + 1);

    std::string blank_lines(8 * 1024 * 1024, '\n');
    EXPECT_TRUE(read(blank_lines)->blocks.empty());
}

}
}
