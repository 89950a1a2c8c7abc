/*
 * Builds small documents, writes them to bytes and reads those back with `PdfInspector`, so the
 * tests see what a reader of the file would find. Most check `problems()` first, because the later
 * look-ups make sense only in a well-formed file. Page content is compared operator by operator,
 * and dictionaries as literal text. The environment passed to the writer supplies the clock, which
 * keeps the dates predictable.
 */
#include "pdf/pdf_inspector.h"
#include "support/fixed_environment.h"

#include <quillane/pdf/document.h>

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace quillane::pdf {
namespace {

using testing::PdfInspector;

// Returns the value as written, with its round or angle brackets, so a test can tell plain text
// from hexadecimal. The match stops at the first closing bracket, so a plain value with an escaped
// one inside would come back cut short. `key` goes into the pattern unescaped.
std::string info_field(PdfInspector const& pdf, std::string const& key)
{
    std::string const& info = pdf.referenced(pdf.trailer(), "/Info").dictionary;
    std::smatch match;
    if (!std::regex_search(info, match, std::regex(key + R"( (\([^)]*\)|<[0-9A-F]*>))")))
        return "(absent)";
    return match[1];
}

// The font object a page's resources name `resource` (such as "/F9").
std::string font_dictionary(PdfInspector const& pdf, PdfInspector::Object const& page, std::string const& resource)
{
    return pdf.referenced(page.dictionary, resource).dictionary;
}

// Gives each test its own environment with a fixed clock, shared by all the writes of that test.
class DocumentTest : public ::testing::Test {
protected:
    Bytes write(Document const& document, Compression compression = Compression::Flate)
    {
        return document.to_bytes(environment, compression);
    }

    quillane::testing::FixedEnvironment environment; // 2026-01-01 00:00:00 UTC
};

TEST_F(DocumentTest, content_stream_writes_each_setting_only_when_it_changes)
{
    Document document;
    Page& page = document.add_page();
    page.draw_text("FADE IN:", { 72, 711.6 }, { .font = StandardFont::Courier, .size = 12 });
    page.draw_text("(a) b\\c \xC3\xA9", { 108, 699.6 }, { .font = StandardFont::Courier, .size = 12 });
    // Turned text needs a full `Tm` matrix instead of `Td`; 0.70711 is both the sine and the
    // cosine of 45 degrees.
    page.draw_text("DRAFT", { 100, 200 },
        { .font = StandardFont::HelveticaBold, .size = 48, .colour = Colour::grey(0.6), .opacity = 0.25, .rotation_degrees = 45 });
    page.draw_rectangle({ 100.8, 500, 446.4, 24 },
        { .fill = white, .stroke = Colour::grey(0.45), .stroke_width = 0.8, .fill_opacity = 0.55 });
    // No `gs` is written for this line although the last rectangle had a fill opacity, because
    // fill opacity doesn't affect strokes. The next fill is what brings back `/GS0`.
    page.draw_line({ 72, 100 }, { 540, 100 }, { .width = 0.6, .dash = { { 3, 2 }, 0 } });
    // The turn is about the corner at 300, 300: the matrix moves the origin there and the
    // rectangle is then drawn from 0, 0.
    page.draw_rectangle({ 300, 300, 100, 50 }, { .fill = Colour::rgb(1, 0, 0.5), .rotation_degrees = 90 });
    // A and V are 667 units wide each and the pair is drawn 70 closer, so at size 10 the width is
    // (667 + 667 − 70) × 10 / 1000 = 12.64.
    double const kerned = page.draw_text("AV", { 72, 50 }, { .font = StandardFont::Helvetica, .size = 10, .kerning = Kerning::Yes });
    page.push_transform(Transform::translation(10, 20));
    page.draw_text("x", { 0, 0 }, { .font = StandardFont::Helvetica, .size = 10, .colour = Colour::rgb(0, 0, 1) });
    page.pop_transform();
    page.draw_text("y", { 0, 0 }, { .font = StandardFont::Helvetica, .size = 10 });
    // Turning by 90 degrees about 306, 396 moves the origin to 306 + 396 = 702 and 396 − 306 = 90,
    // the last two numbers of the matrix.
    page.push_transform(Transform::rotation(90, { 306, 396 })); // left open: the writer closes it
    // NaN is written as 0, since PDF has no such number, and fractions keep three decimals. The
    // width and dash of the earlier line still apply and must be set back first.
    page.draw_line({ NAN, -0.5 }, { 1.0 / 3, 2.0 / 3 });
    EXPECT_NEAR(kerned, 12.64, 1e-9);

    PdfInspector const pdf(write(document));
    ASSERT_EQ(pdf.problems(), std::vector<std::string> {});
    ASSERT_EQ(pdf.pages().size(), 1u);
    // Black, the starting colour of a PDF page, is not written for the first texts. The é becomes
    // `\351`, its WinAnsi code in octal.
    EXPECT_EQ(pdf.content(*pdf.pages()[0]),
        "/F9 12 Tf\n"
        "BT\n72 711.6 Td\n(FADE IN:) Tj\nET\n"
        "BT\n108 699.6 Td\n(\\(a\\) b\\\\c \\351) Tj\nET\n"
        "/GS1 gs\n0.6 g\n/F2 48 Tf\n"
        "BT\n0.70711 0.70711 -0.70711 0.70711 100 200 Tm\n(DRAFT) Tj\nET\n"
        "/GS2 gs\n1 g\n0.45 G\n0.8 w\n100.8 500 446.4 24 re B\n"
        "0 G\n0.6 w\n[3 2] 0 d\n72 100 m 540 100 l S\n"
        "/GS0 gs\n1 0 0.5 rg\nq 0 1 -1 0 300 300 cm 0 0 100 50 re f Q\n"
        "0 g\n/F1 10 Tf\nBT\n72 50 Td\n[(A) 70 (V)] TJ\nET\n"
        "q 1 0 0 1 10 20 cm\n0 0 1 rg\nBT\n0 0 Td\n(x) Tj\nET\nQ\n"
        // After Q the fill is black again, so "y" needs no colour.
        "BT\n0 0 Td\n(y) Tj\nET\n"
        "q 0 1 -1 0 702 90 cm\n1 w\n[] 0 d\n0 -0.5 m 0.333 0.667 l S\nQ\n");
}

TEST_F(DocumentTest, resources_name_the_standard_fonts_and_the_opacity_states)
{
    Document document;
    Page& page = document.add_page();
    page.draw_text("Scene", { 72, 700 }, { .font = StandardFont::Courier });
    page.draw_text("Watermark", { 72, 600 }, { .font = StandardFont::TimesBold, .opacity = 0.25 });
    // Going back to full opacity after the watermark is what makes the page need `/GS0`.
    page.draw_text("\xCE\xB1", { 72, 500 }, { .font = StandardFont::Symbol });
    page.draw_rectangle({ 0, 0, 10, 10 }, { .fill = white, .stroke = black, .fill_opacity = 0.55, .stroke_opacity = 0.5 });
    Page& plain = document.add_page(us_letter_landscape);
    plain.draw_text("Report", { 40, 572 }, { .font = StandardFont::Helvetica });

    PdfInspector const pdf(write(document));
    ASSERT_EQ(pdf.problems(), std::vector<std::string> {});
    auto const pages = pdf.pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0]->dictionary.find("/MediaBox [0 0 612 792]"), std::string::npos);
    EXPECT_NE(pages[1]->dictionary.find("/MediaBox [0 0 792 612]"), std::string::npos);

    // The number belongs to the font, not to the order of use: Courier comes first on this page
    // and is still `/F9`.
    EXPECT_EQ(font_dictionary(pdf, *pages[0], "/F9"), "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
    EXPECT_EQ(font_dictionary(pdf, *pages[0], "/F6"), "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Bold /Encoding /WinAnsiEncoding >>");
    // Symbol has its own built-in encoding, so no `/Encoding` is given.
    EXPECT_EQ(font_dictionary(pdf, *pages[0], "/F13"), "<< /Type /Font /Subtype /Type1 /BaseFont /Symbol >>");
    EXPECT_EQ(font_dictionary(pdf, *pages[1], "/F1"), "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    // Each page lists only what it uses.
    EXPECT_EQ(pages[1]->dictionary.find("/F9"), std::string::npos);
    // A page that is opaque throughout needs no opacity states.
    EXPECT_EQ(pages[1]->dictionary.find("/ExtGState"), std::string::npos);
    EXPECT_NE(pages[0]->dictionary.find("/ExtGState << /GS0 << /Type /ExtGState /ca 1 /CA 1 >> "
                                        "/GS1 << /Type /ExtGState /ca 0.25 /CA 1 >> "
                                        "/GS2 << /Type /ExtGState /ca 0.55 /CA 0.5 >> >>"),
        std::string::npos);
    EXPECT_NE(pdf.content(*pages[0]).find("/GS1 gs\n/F6 12 Tf\nBT\n72 600 Td\n(Watermark) Tj"), std::string::npos);
}

TEST_F(DocumentTest, document_information_and_file_identifier)
{
    Document document;
    document.set_info({ .title = "Caf\xC3\xA9 (draft)", .author = "J. Smith, A. Jones", .creator = "Quillane", .producer = "Quillane" });
    document.add_page();

    PdfInspector const pdf(write(document));
    ASSERT_EQ(pdf.problems(), std::vector<std::string> {});
    // Beyond ASCII the title is UTF-16BE with a byte-order mark.
    EXPECT_EQ(info_field(pdf, "/Title"), "<FEFF00430061006600E900200028006400720061006600740029>");
    EXPECT_EQ(info_field(pdf, "/Author"), "(J. Smith, A. Jones)");
    EXPECT_EQ(info_field(pdf, "/Creator"), "(Quillane)");
    EXPECT_EQ(info_field(pdf, "/Producer"), "(Quillane)");
    EXPECT_EQ(info_field(pdf, "/Subject"), "(absent)");
    EXPECT_EQ(info_field(pdf, "/CreationDate"), "(D:20260101000000Z)");
    EXPECT_EQ(info_field(pdf, "/ModDate"), "(D:20260101000000Z)");
    // Both halves of the identifier are the same 16 bytes; `\1` demands the repeat.
    EXPECT_TRUE(std::regex_search(pdf.trailer(), std::regex(R"(/ID \[<([0-9A-F]{32})> <\1>\])")));
}

TEST(ProgramDocumentInfoTest, every_pdf_names_quillane_and_has_a_title)
{
    DocumentInfo const untitled = program_document_info("");
    // An empty title is replaced, but an empty author stays empty.
    EXPECT_EQ(untitled.title, "Untitled");
    EXPECT_EQ(untitled.author, "");
    EXPECT_EQ(untitled.creator, "Quillane");
    EXPECT_EQ(untitled.producer, "Quillane");
    DocumentInfo const script = program_document_info("Night Shift", "A. Writer, B. Writer");
    EXPECT_EQ(script.title, "Night Shift");
    EXPECT_EQ(script.author, "A. Writer, B. Writer");
}

TEST_F(DocumentTest, creation_date_is_the_environments_clock_in_utc)
{
    struct Case {
        std::int64_t milliseconds;
        char const* date;
    };
    // Times are rounded down to the second, also before 1970: −1 ms belongs to the last second of
    // 1969, and the 999 ms of the leap day are dropped.
    Case const cases[] = {
        { 0, "(D:19700101000000Z)" },
        { -1, "(D:19691231235959Z)" },
        { 951'827'696'999, "(D:20000229123456Z)" }, // a leap day
        { 4'102'444'799'000, "(D:20991231235959Z)" },
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.date);
        quillane::testing::FixedEnvironment clock(row.milliseconds);
        Document document;
        PdfInspector const pdf(document.to_bytes(clock));
        EXPECT_EQ(info_field(pdf, "/CreationDate"), row.date);
    }
}

TEST_F(DocumentTest, the_same_document_and_environment_give_the_same_bytes)
{
    auto build = [](Environment& environment) {
        Document document;
        document.set_info({ .title = "Same" });
        document.add_page().draw_text("Same text", { 72, 700 });
        return document.to_bytes(environment);
    };
    quillane::testing::FixedEnvironment first;
    quillane::testing::FixedEnvironment second;
    Bytes const bytes = build(first);
    EXPECT_EQ(bytes, build(second));
    // 1000 ms move the written date on by one second.
    second.advance(1000);
    Bytes const later_bytes = build(second);
    std::string const later(later_bytes.begin(), later_bytes.end());
    // Searching the raw bytes works because the information dictionary isn't inside a compressed
    // stream.
    EXPECT_NE(later.find("(D:20260101000001Z)"), std::string::npos);
}

TEST_F(DocumentTest, uncompressed_streams_hold_what_compressed_ones_decode_to)
{
    Document document;
    document.add_page().draw_text("Readable", { 72, 700 });
    PdfInspector const flate(write(document));
    // The same document is written a second time, so the first write must leave it as it was.
    PdfInspector const plain(write(document, Compression::None));
    ASSERT_EQ(flate.problems(), std::vector<std::string> {});
    ASSERT_EQ(plain.problems(), std::vector<std::string> {});
    auto const& plain_contents = plain.referenced(plain.pages()[0]->dictionary, "/Contents");
    EXPECT_EQ(plain_contents.dictionary.find("/Filter"), std::string::npos);
    EXPECT_EQ(plain.content(*plain.pages()[0]), flate.content(*flate.pages()[0]));
    EXPECT_EQ(plain.content(*plain.pages()[0]), "/F1 12 Tf\nBT\n72 700 Td\n(Readable) Tj\nET\n");
}

TEST_F(DocumentTest, a_document_without_pages_gets_one_blank_letter_page)
{
    Document document;
    PdfInspector const pdf(write(document));
    ASSERT_EQ(pdf.problems(), std::vector<std::string> {});
    ASSERT_EQ(pdf.pages().size(), 1u);
    EXPECT_NE(pdf.pages()[0]->dictionary.find("/MediaBox [0 0 612 792]"), std::string::npos);
    EXPECT_EQ(pdf.content(*pdf.pages()[0]), "");
    // The blank page exists only in the written file; the document itself isn't changed.
    EXPECT_EQ(document.page_count(), 0u);
}

TEST_F(DocumentTest, page_sides_are_kept_within_pdf_limits)
{
    Document document;
    // The sides are limited when the page is added, so `size()` already shows what will be
    // written: 0 becomes 3 and 1e9 becomes 14400.
    EXPECT_EQ(document.add_page({ 0, 1e9 }).size().width, 3);
    EXPECT_EQ(document.page(0).size().height, 14400);
    PdfInspector const pdf(write(document));
    EXPECT_NE(pdf.pages()[0]->dictionary.find("/MediaBox [0 0 3 14400]"), std::string::npos);
}

TEST_F(DocumentTest, text_that_cleans_to_nothing_draws_nothing)
{
    Document document;
    Page& page = document.add_page();
    EXPECT_EQ(page.draw_text("", { 72, 700 }), 0);
    PdfInspector const pdf(write(document));
    EXPECT_EQ(pdf.content(*pdf.pages()[0]), "");
    // Drawing nothing mustn't list a font for the page either.
    EXPECT_EQ(pdf.pages()[0]->dictionary.find("/Font"), std::string::npos);
}

}
}
