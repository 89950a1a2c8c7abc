#include "formats/fountain_notation.h"
#include "support/fixed_environment.h"

#include <quillane/formats/import.h>
#include <quillane/formats/layout_reader.h>

#include <gtest/gtest.h>

namespace quillane::formats {
namespace {

using testing::notation;
using Lines = std::vector<std::string>;

class ReaderTest : public ::testing::Test {
protected:
    testing::FixedEnvironment environment;
    script::IdMaker ids { environment };

    Lines word(std::string_view body, std::optional<std::string_view> styles = std::nullopt)
    {
        std::string document = "<w:document><w:body>" + std::string(body) + "</w:body></w:document>";
        auto read = read_docx(document, styles, "spot.docx", script::FormatId::Feature, ids);
        if (!read)
            return { "refused: " + read.error().message.value_or("(generic)") };
        return notation(*read.value());
    }
};

std::string paragraph(std::string_view text, std::string_view properties = {}, std::string_view before = {})
{
    return "<w:p><w:pPr>" + std::string(properties) + "</w:pPr><w:r>" + std::string(before) + "<w:t>" + std::string(text)
        + "</w:t></w:r></w:p>";
}

std::string indented(std::string_view text, std::string_view left)
{
    return paragraph(text, "<w:ind w:left=\"" + std::string(left) + "\"/>");
}

TEST_F(ReaderTest, WordParagraphsAreClassifiedByIndentStyleAndTabs)
{
    std::string styles = "<w:styles><w:style w:styleId=\"Cue\"><w:name w:val=\"Character\"/></w:style>"
                         "<w:style w:styleId=\"Talk\"><w:pPr><w:ind w:left=\"1440\"/></w:pPr></w:style>"
                         "<w:style w:styleId=\"Half\"><w:pPr><w:ind w:start=\"1728\"/></w:pPr></w:style></w:styles>";
    std::string body = paragraph("INT. HALL - DAY") + paragraph("She waits.")
        // A "Character" paragraph is a cue whatever its indent.
        + paragraph("NORA", "<w:pStyle w:val=\"Cue\"/>") + paragraph("Come in.", "<w:pStyle w:val=\"Talk\"/>")
        // Two leading tabs: one inch more than its style's 1.2 inches, where a cue sits.
        + paragraph("BEN", "<w:pStyle w:val=\"Half\"/>", "<w:tab/><w:tab/>")
        + paragraph("Thanks.", "<w:pStyle w:val=\"Talk\"/>");
    EXPECT_EQ(word(body, styles), (Lines { ".INT. HALL - DAY", "!She waits.", "@NORA", "=Come in.", "@BEN", "=Thanks." }));
}

TEST_F(ReaderTest, WordIndentsThatAreNotNumbersAreAbsent)
{
    std::string body = paragraph("INT. HALL - DAY") + paragraph("She waits.");
    for (std::string_view junk : { "1in", "-99999999999999999999", "1e999", "", "abc", "NaN", "99999999999" })
        EXPECT_EQ(word(body + indented("NORA", junk) + indented("Come in.", "1440"))[0], ".INT. HALL - DAY") << junk;
}

TEST_F(ReaderTest, WordSkipsDeletedTextAndKeepsInsertedText)
{
    std::string body = "<w:p><w:r><w:t>INT. HALL</w:t></w:r><w:del><w:r><w:delText>GONE</w:delText></w:r></w:del>"
                       "<w:ins><w:r><w:t> - DAY</w:t></w:r></w:ins></w:p>";
    EXPECT_EQ(word(body), (Lines { ".INT. HALL - DAY" }));
}

TEST_F(ReaderTest, WordTableWithVideoAndAudioHeadersIsACommercial)
{
    auto cell = [](std::string_view text) { return "<w:tc>" + paragraph(text) + "</w:tc>"; };
    std::string table = "<w:tbl><w:tr>" + cell("TIME") + cell("VIDEO") + cell("AUDIO") + "</w:tr><w:tr>" + cell("0:00-0:05")
        + cell("Open on the beach.") + cell("VO: Summer.") + "</w:tr></w:tbl>";
    auto read = read_docx("<w:document><w:body>" + paragraph("Sunny :15") + table + "</w:body></w:document>", std::nullopt,
        "spot.docx", script::FormatId::Feature, ids);
    ASSERT_TRUE(read);
    script::Document const& spot = *read.value();
    EXPECT_EQ(spot.format, script::FormatId::Commercial);
    ASSERT_EQ(spot.blocks.size(), 1u);
    EXPECT_EQ(spot.blocks[0]->text, "Open on the beach.");
    EXPECT_EQ(spot.blocks[0]->audio, "VO: Summer.");
    EXPECT_EQ(spot.blocks[0]->seconds, 5);
    EXPECT_EQ(spot.title_page.title, "Sunny :15");
}

TEST_F(ReaderTest, WordWithoutBodyOrWithBrokenXml)
{
    EXPECT_EQ(read_docx(std::nullopt, std::nullopt, "a.docx", script::FormatId::Feature, ids).error().message,
        "That Word file has no document in it.");
    EXPECT_EQ(read_docx("<w:document/>", std::nullopt, "a.docx", script::FormatId::Feature, ids).error().message,
        "That Word file has no document in it.");
    EXPECT_FALSE(read_docx("<w:document><w:body>", std::nullopt, "a.docx", script::FormatId::Feature, ids).error().message);
}

std::vector<std::string> rtf_texts(std::string_view rtf)
{
    auto lines = rtf_layout_lines(rtf);
    if (!lines)
        return { "(too deep)" };
    std::vector<std::string> out;
    for (auto const& line : *lines)
        out.push_back(line.text);
    return out;
}

TEST(RtfReader, LeavesOutTablesAndHeadersAndReadsEscapes)
{
    struct Case {
        std::string_view rtf;
        std::vector<std::string> texts;
    };
    Case const cases[] = {
        { R"({\rtf1{\fonttbl{\f0 Courier;}}{\colortbl;\red0;}{\header Page 1\par}{\footer Draft\par}Hello\par})", { "Hello" } },
        { R"({\rtf1{\*\unknown secret}{\info{\title T}}A\par})", { "A" } },
        // The fallback after \u is given once, whatever its form.
        { R"({\rtf1 Caf\u233e\par na\u239\'efve\par\uc2 \u8212--!\par})", { "Caf\xC3\xA9", "na\xC3\xAFve", "\xE2\x80\x94!" } },
        // A pair of \u halves is one character; a lone half is a replacement character.
        { R"({\rtf1\uc0 \u-10179\u-8704 \u-10179 x\par})", { "\xF0\x9F\x98\x80\xEF\xBF\xBDx" } },
        { R"({\rtf1 \'93Hi\'94 \'e9\emdash\~\{\}\\\par})", { "\xE2\x80\x9CHi\xE2\x80\x9D \xC3\xA9\xE2\x80\x94 {}\\" } },
        // Braces inside binary data don't close groups.
        { "{\\rtf1{\\pict\\bin6 }}}{{{}A\\par}", { "A" } },
        { "{\\rtf1 A\\bin3 }}}B\\par}", { "AB" } },
        // A stray closing brace at the top closes nothing; numbers saturate.
        { R"(}}{\rtf1\li999999999999999999999 A\line B\par})", { "A", "B" } },
    };
    for (Case const& c : cases)
        EXPECT_EQ(rtf_texts(c.rtf), c.texts) << c.rtf;
}

TEST(RtfReader, IndentsAlignmentAndGroupDepth)
{
    auto lines = rtf_layout_lines(R"({\rtf1\pard\li2880\fi-720 A\par\pard\tab\tab B\par{\qc C\par}\qr D\par})");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 4u);
    EXPECT_DOUBLE_EQ((*lines)[0].indent, 1.5);
    EXPECT_DOUBLE_EQ((*lines)[1].indent, 1.0);
    EXPECT_TRUE((*lines)[2].centered);
    EXPECT_TRUE((*lines)[3].right);
    EXPECT_TRUE(rtf_layout_lines(std::string(max_rtf_depth, '{') + std::string(max_rtf_depth, '}')));
    EXPECT_FALSE(rtf_layout_lines(std::string(100'000, '{') + "x"));
}

TEST_F(ReaderTest, OpenScreenplayTitlePageScenesAndCues)
{
    std::string osf = R"(<?xml version="1.0"?>
<document type="Open Screenplay Format document" version="40">
<titlepage><para><text>NIGHT SHIFT</text></para><para><text>written by</text></para><para><text>Ada Poe</text></para></titlepage>
<paragraphs>
<para><style basestylename="Scene Heading" number="12A"/><text>int. dock</text><text> - night  </text></para>
<para><style basestylename="Action"/><text>Rain.</text></para>
<para><style basestylename="Character"/><text>LENA (V.O.)</text></para>
<para><style basestylename="Dialogue"/><text>Go.</text></para>
<para><style basestylename="Whatever"/><text>Unmapped.</text></para>
<para><style basestylename="Action"/><text>   </text></para>
</paragraphs></document>)";
    auto read = read_open_screenplay(osf, script::FormatId::Feature, ids);
    ASSERT_TRUE(read);
    EXPECT_EQ(notation(*read.value()), (Lines { ".INT. DOCK - NIGHT #12A#", "!Rain.", "@LENA (V.O.)", "=Go.", "!Unmapped." }));
    auto const& title = read.value()->title_page;
    EXPECT_EQ(title.title, "NIGHT SHIFT");
    EXPECT_EQ(title.credit, "written by");
    EXPECT_EQ(title.authors, (std::vector<std::string> { "Ada Poe" }));
    EXPECT_EQ(read_open_screenplay("<document><titlepage/></document>", script::FormatId::Feature, ids).error().message,
        "That file has no script paragraphs in it.");
    auto empty = read_open_screenplay("<document><paragraphs/></document>", script::FormatId::Feature, ids);
    EXPECT_EQ(notation(*empty.value()), (Lines { "." }));
}

TEST_F(ReaderTest, CeltxHtmlParagraphsByClass)
{
    std::string html = R"(<html><body><p class="sceneheading">int. dock &amp; pier - night</p>
<P Class='action'>Rain <b>falls</b><br/>hard.</P><p class=character>lena (v.o.)</p><p class="dialog">Go   now.</p>
<p class="other">skip</p><p class="transition"> </p></body></html>)";
    auto read = read_celtx_html(html, script::FormatId::Feature, ids);
    ASSERT_TRUE(read);
    EXPECT_EQ(notation(*read.value()), (Lines { ".INT. DOCK & PIER - NIGHT", "!Rain falls\nhard.", "@lena (v.o.)", "=Go now." }));
    EXPECT_EQ(read_celtx_html("<p class=\"note\">x</p>", script::FormatId::Feature, ids).error().message,
        "That Celtx project has no screenplay in it.");
    // Unclosed tags take the rest of the page, read once.
    std::string unclosed;
    for (int i = 0; i < 20'000; ++i)
        unclosed += "<p class=action>x";
    EXPECT_TRUE(looks_like_celtx_html(unclosed));
    EXPECT_EQ(read_celtx_html(unclosed, script::FormatId::Feature, ids).value()->blocks.size(), 1u);
}

TEST_F(ReaderTest, PlainTextCountsTabsAsFourColumns)
{
    auto lines = plain_text_layout_lines("\tA\r\n\r\n        B\fC");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_DOUBLE_EQ(lines[0].indent, 0.4);
    EXPECT_TRUE(lines[1].gap_before);
    EXPECT_DOUBLE_EQ(lines[1].indent, 0.8);
    EXPECT_EQ(lines[2].text, "C");
}

}
}
