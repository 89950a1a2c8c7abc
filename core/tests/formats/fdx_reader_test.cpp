/*
 * Checks how Final Draft XML is turned into script documents, and which message comes back when it
 * can't be. Input is either a fixture file or XML built in the test, and both go through the
 * fixture class to the importer with a feature format and ids from a fixed environment. Block
 * results are flattened into a short text outline, so one string comparison covers type, text,
 * marks and style runs together. Title pages and revision lists are compared field by field. The
 * fixture class keeps the last document alive for the references it hands out.
 */
#include "support/fixed_environment.h"

#include <quillane/formats/fdx_reader.h>
#include <quillane/script/block_type.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quillane::formats {
namespace {

using script::BlockType;

// Binary mode keeps line endings and UTF-8 bytes as they are on disk. A file that can't be opened
// gives an empty string here, so the failure shows up later, in the check on what was read.
std::string fixture(std::string const& name)
{
    std::ifstream file(std::string(QUILLANE_FIXTURES_DIR) + "/fdx/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// One line per block: "type|text", then "|ext=…", "|dual", "|#12", "|omitted", "|rev=…", "|styles=…".
std::string outline(script::Document const& document)
{
    // Marks are added only when they are set, so an unexpected one makes the comparison fail just
    // as a lost one does. Text is not escaped: a block with line breaks inside spreads over
    // several outline lines.
    std::string out;
    for (auto const& block : document.blocks) {
        out += std::string(script::block_type_id(block->type)) + "|" + block->text;
        if (block->extension)
            out += "|ext=" + *block->extension;
        if (block->dual.value_or(false))
            out += "|dual";
        if (block->scene_number)
            out += "|#" + *block->scene_number;
        if (block->omitted.value_or(false))
            out += "|omitted";
        if (block->revision)
            out += "|rev=" + *block->revision;
        for (auto const& run : block->styles)
            out += "|" + std::to_string(run.start) + "-" + std::to_string(run.end) + (run.bold ? "b" : "")
                + (run.italic ? "i" : "") + (run.underline ? "u" : "");
        out += "\n";
    }
    return out;
}

class FdxReaderTest : public ::testing::Test {
protected:
    project::ReadResult<script::DocumentPtr> read(std::string_view text)
    {
        return import_fdx(text, script::FormatId::Feature, ids);
    }

    // The reference points into `kept`, so it is good only until the next call replaces that
    // document; copy what must outlive it. A failed read is reported with EXPECT, as ASSERT can't
    // be used in a function that returns a value, and the static empty document then gives the
    // caller something valid to look at.
    script::Document const& document(std::string_view text)
    {
        auto result = read(text);
        EXPECT_TRUE(result) << (result ? "" : result.error());
        kept = result ? result.value() : nullptr;
        static script::Document const empty;
        return kept ? *kept : empty;
    }

    // Gives "read" on success, so a text that should have been refused fails the comparison with a
    // readable value.
    std::string message(std::string_view text)
    {
        auto result = read(text);
        return result ? "read" : result.error();
    }

    // `rest` lands beside the script's Content, still inside the root, which is where the title
    // page and revision sets go. Nothing is escaped, so callers pass finished XML.
    static std::string script(std::string_view paragraphs, std::string_view rest = "")
    {
        return "<FinalDraft><Content>" + std::string(paragraphs) + "</Content>" + std::string(rest) + "</FinalDraft>";
    }

    // Must stay above `ids`: members are initialised in the order they are declared, and the id
    // maker is built from the environment.
    testing::FixedEnvironment environment;
    script::IdMaker ids { environment };
    script::DocumentPtr kept;
};

TEST_F(FdxReaderTest, files_from_final_draft_and_fade_in_read_alike)
{
    std::string const expected = "scene_heading|INT. RADIO STUDIO|#1\n"
                                 "action|We are in a TV station listening to the announcer on the other site of the glass.\n"
                                 "character|DJ\n"
                                 "parenthetical|(bored)\n"
                                 "dialogue|Hey everyone, this is some music that sounds kinda terrible.\n"
                                 "action|Dave is at the coffee machine.\n"
                                 "character|DAVE\n"
                                 "dialogue|Why do we pay him?\n"
                                 "character|JIM|ext=O.S.\n"
                                 "dialogue|Because he helps us test this screenplay.\n"
                                 "transition|CUT TO:\n"
                                 "scene_heading|EXT. OUTSIDE THE FOOD STORE|#2\n"
                                 "action|We are standing outside the food store. Kay is looking at the posters in the window.\n"
                                 "character|KAY\n"
                                 "dialogue|Maybe there's a job for me here.\n"
                                 "transition|FADE TO BLACK\n";
    for (auto name : { "TestFDX-FD.fdx", "TestFDX-FI.fdx" }) {
        auto const& read = document(fixture(name));
        EXPECT_EQ(outline(read), expected) << name;
        EXPECT_EQ(read.format, script::FormatId::Feature);
        auto const& page = read.title_page;
        EXPECT_EQ(page.title, "FDX Test Script") << name;
        EXPECT_EQ(page.credit, "Written by") << name;
        EXPECT_EQ(page.authors, std::vector<std::string> { "Ian" }) << name;
        // The last left-aligned line has no year and no "draft", so every left line is contact,
        // though the Fountain twin of this file calls the middle one the draft.
        EXPECT_EQ(page.contact, "Copyright (c) 2026\nDraft\ninformation\nContact\ninformation") << name;
        EXPECT_EQ(page.draft_date, std::nullopt) << name;
        EXPECT_FALSE(read.revisions) << name;
    }
}

TEST_F(FdxReaderTest, screenplain_files_read_with_their_elements)
{
    struct Case {
        char const* file;
        char const* outline;
    };
    // In dual dialogue only the second cue carries the mark. A blank line inside a speech comes
    // back as an empty dialogue block, and leading spaces in action survive, since writers use
    // them to indent.
    Case const cases[] = {
        { "screenplain-dual-dialogue.fdx", "character|GIRL\ndialogue|Hey!\ncharacter|GUY|dual\ndialogue|Hello!\n" },
        { "screenplain-dialogue.fdx",
            "character|GIRL\ndialogue|Let me tell you something.\ncharacter|GUY\ndialogue|I don't wanna.\n" },
        { "screenplain-dialogue-with-blank-line.fdx",
            "character|DEALER\ndialogue|Dealer gets a seven.\ndialogue|\ndialogue|Hit or stand sir?\n" },
        { "screenplain-simple.fdx",
            "scene_heading|EXT. SOMEWHERE - DAY\naction|GUY and GURL walk down the street.\n"
            "action|It's a sunny day.\nSunnier than normal.\nToo sunny to be funny.\n"
            "character|GUY\ndialogue|So what's up?\ncharacter|GURL\ndialogue|Nothing much.\ndialogue|Just thinking.\n"
            "dialogue|And you?\ncharacter|GUY\ndialogue|Nothing.\n" },
        { "screenplain-extended-characters.fdx",
            "action|Hello\n\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF\n\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2"
            "\xD0\xB5\xD1\x82\n\xE4\xBD\xA0\xE5\xA5\xBD\n\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94\n"
            "\xD8\xA3\xD9\x87\xD9\x84\xD8\xA7\n" },
        { "screenplain-indentation.fdx",
            "scene_heading|EXT. INDENTATION TEST\naction|    Four spaces\naction|   Three spaces\naction|  Two spaces\n"
            "action| One space\naction|No spaces\n" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(outline(document(fixture(c.file))), c.outline) << c.file;
}

TEST_F(FdxReaderTest, paragraphs_read_by_type_with_styles_numbers_and_breaks)
{
    // Before the root come a byte order mark, an XML declaration, a DOCTYPE with its own entity
    // list and a comment, and none of them may disturb the read. The paragraphs then cover one
    // rule or more each, in the order of the expected outline.
    auto const& read = document("\xEF\xBB\xBF<?xml version=\"1.0\"?><!DOCTYPE FinalDraft [<!ENTITY x \"y\">]><!-- by hand -->"
        + script(R"(<Paragraph StartsNewPage="Yes" Type="Scene Heading" Number="12345678901234567890"><Text>  int. pub - night  </Text></Paragraph>)"
                 R"(<Paragraph Type="Action"><Text Style="Bold+Underline">Tom</Text><Text> &amp; caf&#233;</Text><Text Style="ITALIC"><![CDATA[<x>]]></Text><Text Style="Bold"></Text></Paragraph>)"
                 R"(<Paragraph Type="General" Alignment="Center"><Text>gen</Text></Paragraph>)"
                 R"(<Paragraph Type="Action" Alignment="Center"><Text>THE END</Text></Paragraph>)"
                 R"(<Paragraph Type="Action" Alignment="Right"><Text>right</Text></Paragraph>)"
                 R"(<Paragraph Type="Character"><Text Style="Bold"> LENA (V.O.) (CONT'D) </Text></Paragraph>)"
                 R"(<Paragraph Type="Character"><Text Style="Bold">SAM</Text></Paragraph>)"
                 R"(<Paragraph Type="Transition"><Text>  CUT TO:</Text></Paragraph>)"
                 R"(<Paragraph StartsNewPage="Yes" Type="Shot"><Text>ANGLE</Text>stray<b>x</b></Paragraph>)"
                 R"(<Paragraph Type="Lyrics"><Text>la&#13;&#10;la</Text></Paragraph>)"
                 R"(<Paragraph Type="Cold Opening"><Text>COLD OPEN</Text></Paragraph>)"
                 R"(<Paragraph Type="End Of Act"><Text>END</Text></Paragraph>)"
                 R"(<Paragraph Type="Cast List"><Text>gone</Text></Paragraph><Paragraph><Text>no type</Text></Paragraph>)"
                 R"(<Paragraph Type="Scene Heading" Number=""><Text>Omitted</Text></Paragraph>)"));
    // The 20-digit scene number is cut to 12 characters. Style offsets count characters, not
    // bytes: in "Tom & café<x>" the italic part starts at 10, though é takes two bytes, and the
    // empty bold run leaves nothing. Centred action becomes its own type, while right-aligned
    // action stays action. The cue with an extension loses (CONT'D) and its bold; SAM keeps his.
    // The shot's page break becomes a block of its own, but the opening heading gets none. Text
    // outside a Text element, the cast list and the untyped paragraph are dropped.
    EXPECT_EQ(outline(read),
        "scene_heading|int. pub - night|#123456789012\n"
        "action|Tom & caf\xC3\xA9<x>|0-3bu|10-13i\n"
        "action|gen\n"
        "centered|THE END\n"
        "action|right\n"
        "character|LENA|ext=V.O.\n"
        "character|SAM|0-3b\n"
        "transition|CUT TO:\n"
        "page_break|\n"
        "shot|ANGLE\n"
        "lyric|la\nla\n"
        "act_break|COLD OPEN\n"
        "act_end|END\n"
        "scene_heading|Omitted|omitted\n");
}

TEST_F(FdxReaderTest, revision_sets_map_to_colours_by_name_or_position)
{
    std::string sets;
    char const* names[] = { "Blue Rev.", "second pink Rev.", "Double Yellow", "Tan", "Revision", "GREEN 2nd", "x", "x",
        "x", "x", "x", "x", "x", "x" };
    // Ids run from 1 to 14 in list order. A colour named in the set wins, with "second", "double"
    // or "2nd" picking the second round, so set 2 is pink-2. Other names go by position: "Tan" is
    // fourth and becomes green, set 9 becomes blue-2, and sets 12 to 14 all end on green-2, the
    // last colour.
    for (int i = 0; i < 14; ++i)
        sets += "<Revision ID=\"" + std::to_string(i + 1) + "\" Name=\"" + names[i] + "\"/>";
    sets += "<Revision Name=\"Pink\"/>";
    std::string paragraphs;
    // Counting down makes the colours turn up in reverse, which shows that the history below is
    // sorted by the colour list and not by first use. The leading run with id 0 carries no
    // revision, so the block's mark has to come from its second run.
    for (int i = 14; i >= 1; --i)
        paragraphs += "<Paragraph Type=\"Action\"><Text RevisionID=\"0\">a</Text><Text RevisionID=\"" + std::to_string(i)
            + "\">" + std::to_string(i) + "</Text></Paragraph>";
    // An id that matches no set leaves the block unmarked rather than failing the read.
    paragraphs += R"(<Paragraph Type="Action"><Text RevisionID="99">none</Text></Paragraph>)";
    auto const& read = document(script(paragraphs, "<Revisions>" + sets + "</Revisions>"));
    EXPECT_EQ(outline(read),
        "action|a14|rev=green-2\naction|a13|rev=green-2\naction|a12|rev=green-2\naction|a11|rev=yellow-2\n"
        "action|a10|rev=pink-2\naction|a9|rev=blue-2\naction|a8|rev=cherry\naction|a7|rev=salmon\n"
        "action|a6|rev=green-2\naction|a5|rev=goldenrod\naction|a4|rev=green\naction|a3|rev=yellow-2\n"
        "action|a2|rev=pink-2\naction|a1|rev=blue\naction|none\n");
    ASSERT_TRUE(read.revisions);
    std::string history;
    for (auto const& entry : *read.revisions)
        history += entry.color + "@" + entry.date + " ";
    // Every colour used, in the order of the colour list, started today (the fixed clock's day).
    EXPECT_EQ(history, "blue@2026-01-01 green@2026-01-01 goldenrod@2026-01-01 salmon@2026-01-01 cherry@2026-01-01 "
                       "blue-2@2026-01-01 pink-2@2026-01-01 yellow-2@2026-01-01 green-2@2026-01-01 ");
}

TEST_F(FdxReaderTest, title_page_lines_find_their_fields)
{
    // Returns a copy of the title page, so `page` stays good after the next read replaces the kept
    // document.
    auto title_page = [&](std::string_view lines) {
        return document(script("", "<TitlePage><Content>" + std::string(lines) + "</Content></TitlePage>")).title_page;
    };
    auto centred = [](std::string_view text) {
        return "<Paragraph Alignment=\"Center\"><Text>" + std::string(text) + "</Text></Paragraph>";
    };
    auto left = [](std::string_view text) {
        return "<Paragraph Alignment=\"Left\"><Text>" + std::string(text) + "</Text></Paragraph>";
    };
    // Centred lines are read in order: title, credit, then authors up to the next blank line.
    // "Based on a story" comes after that blank, so it is neither an author nor a source. The left
    // line holds the word "draft" and so becomes the draft date, leaving no contact.
    auto page = title_page(centred(" Harbour ") + centred("") + centred("Written by") + centred("") + centred("Ann Lee")
        + centred("Bo Chan") + centred("") + centred("Based on a story") + left("First Draft"));
    EXPECT_EQ(page.title, "Harbour");
    EXPECT_EQ(page.credit, "Written by");
    EXPECT_EQ(page.authors, (std::vector<std::string> { "Ann Lee", "Bo Chan" }));
    EXPECT_EQ(page.draft_date, "First Draft");
    EXPECT_EQ(page.contact, std::nullopt);
    EXPECT_EQ(page.source, std::nullopt);

    // Left lines are gathered even when centred ones stand between them. The last has a year and
    // becomes the draft date; the two before it are joined as contact. "Storyboard" is passed over
    // as a credit, and the double space in the real one is kept.
    page = title_page(left("ann@example.com") + centred("T") + centred("Storyboard") + centred("Screenplay  by") + centred("A")
        + left("555 0100") + left("March 2026"));
    EXPECT_EQ(page.title, "T");
    EXPECT_EQ(page.credit, "Screenplay  by");
    EXPECT_EQ(page.authors, std::vector<std::string> { "A" });
    EXPECT_EQ(page.contact, "ann@example.com\n555 0100");
    EXPECT_EQ(page.draft_date, "March 2026");

    // The credit needs "by" as a word of its own, so "bystander" doesn't count.
    page = title_page(centred("T") + centred("bystander") + centred("by") + centred("X"));
    EXPECT_EQ(page.credit, "by");
    page = title_page(left("only contact"));
    EXPECT_EQ(page.title, std::nullopt);
    EXPECT_EQ(page.contact, "only contact");
}

TEST_F(FdxReaderTest, refusals_name_what_is_wrong)
{
    struct Case {
        std::string text;
        char const* message;
    };
    // The root's name must match in full, and a Content inside the title page doesn't count as the
    // script's. The file of spaces is one byte over 50 MiB; it gets the size message and not "No
    // root element", so size is checked before structure. The last case is sound XML, refused
    // because its block is one character over the 100,000 limit.
    Case const cases[] = {
        { "<FinalDraft><Content></Paragraph></Content></FinalDraft>",
            "Not a readable Final Draft file (Mismatched closing tag </Paragraph>)." },
        { "<FinalDraft><Content>", "Not a readable Final Draft file (Unclosed <Content>)." },
        { "<FinalDraft><Content><Paragraph Type=Action>", "Not a readable Final Draft file (Bad tag <Paragraph>)." },
        { "<FinalDraft><!-- ", "Not a readable Final Draft file (Unclosed -->)." },
        { "<FinalDraft><![CDATA[", "Not a readable Final Draft file (Unclosed CDATA)." },
        { "<FinalDraft>< ", "Not a readable Final Draft file (Bad tag)." },
        { "INT. HOUSE - DAY", "Not a readable Final Draft file (No root element)." },
        { "<FinalDraftX><Content/></FinalDraftX>", "Not a Final Draft file." },
        { "<FinalDraft><TitlePage><Content/></TitlePage></FinalDraft>", "The Final Draft file has no script content." },
        { std::string(52'428'801, ' '), "That file is too large to be a script." },
        { script("<Paragraph Type=\"Action\"><Text>" + std::string(100'001, 'x') + "</Text></Paragraph>"),
            "Block 1 text is missing or too long" },
    };
    // Only the first 80 characters are printed on failure, as one case is over 50 MiB long.
    for (auto const& c : cases)
        EXPECT_EQ(message(c.text), c.message) << c.text.substr(0, 80);

    // None of these tags is closed, so a parser without a depth limit would report an unclosed tag
    // at the end instead.
    std::string deep = "<FinalDraft>";
    for (int i = 0; i < 100'000; ++i)
        deep += "<Content>";
    EXPECT_EQ(message(deep), "Not a readable Final Draft file (Too deeply nested).");
    // Entities declared in the DOCTYPE are not expanded: `&b;` would otherwise grow to 64 letters,
    // eight times eight, and further levels would multiply that again. It stays in the text as
    // written.
    std::string bomb = "<!DOCTYPE FinalDraft [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
        + script("<Paragraph Type=\"Action\"><Text>&b;</Text></Paragraph>");
    EXPECT_EQ(outline(document(bomb)), "action|&b;\n");
}

}
}
