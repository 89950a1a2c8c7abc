/*
 * Checks the report layout in two ways: the text helpers by their return values, and the row
 * placement by its effect on a document. For the latter, drawn() serialises the document
 * uncompressed and reads the text positions back out of the page contents. Heights are in points
 * and grow upwards, so moving down a page lowers y.
 */
#include "pdf/pdf_inspector.h"
#include "support/fixed_environment.h"

#include <quillane/pdf/report_layout.h>

#include <gtest/gtest.h>

namespace quillane::pdf {
namespace {

TEST(ReportLayoutTest, wrapping_splits_at_line_feeds_and_white_space)
{
    // "Lena waits" is 43.5 points at 9-point Helvetica; "Lena waits by" is 55.5.
    EXPECT_EQ(wrap_text("Lena waits by the door.", StandardFont::Helvetica, 9, 50),
        (std::vector<std::string> { "Lena waits", "by the door." }));
    // An empty line is kept as an empty string, while a run of spaces inside a line shrinks to
    // one.
    EXPECT_EQ(wrap_text("One\n\nTwo  three", StandardFont::Helvetica, 9, 500),
        (std::vector<std::string> { "One", "", "Two three" }));
    // A word wider than the limit gets a line of its own and is not broken.
    EXPECT_EQ(wrap_text("Supercalifragilistic is long", StandardFont::Helvetica, 9, 20),
        (std::vector<std::string> { "Supercalifragilistic", "is", "long" }));
    EXPECT_EQ(wrap_text("", StandardFont::Helvetica, 9, 20), (std::vector<std::string> { "" }));
}

TEST(ReportLayoutTest, fitting_cuts_the_end_and_adds_an_ellipsis)
{
    EXPECT_EQ(fit_text("Short", StandardFont::Helvetica, 9, 100), "Short");
    std::string fitted = fit_text("A very long location name indeed", StandardFont::Helvetica, 9, 60);
    EXPECT_TRUE(fitted.ends_with("\xE2\x80\xA6")) << fitted;
    // The limit covers the ellipsis too, so room for it must be set aside when cutting.
    EXPECT_LE(text_width(StandardFont::Helvetica, 9, fitted), 60);
    EXPECT_EQ(fit_text("\xCE\xA9mega", StandardFont::Helvetica, 9, 100), "?mega");
}

TEST(ReportLayoutTest, report_names_clean_runs_of_path_characters)
{
    // The run ":/" becomes a single space; the control character becomes one as well, next to the
    // space already there, which gives two before "Day".
    EXPECT_EQ(report_file_name("Night:/Diner\x01 Day 1"), "Night Diner  Day 1.pdf");
    // Nothing usable is left here, so the fixed name takes over.
    EXPECT_EQ(report_file_name(" <>|* "), "Quillane.pdf");
}

// `lowest` starts far above any page, so the first baseline found replaces it.
struct Drawn {
    std::size_t pages = 0;
    double lowest = 1e9;
    std::string text;
};

// Every text baseline the report drew ("x y Td" after BT), page by page.
Drawn drawn(Document& document)
{
    quillane::testing::FixedEnvironment environment;
    testing::PdfInspector inspector(document.to_bytes(environment, Compression::None));
    Drawn out;
    for (auto const* page : inspector.pages()) {
        ++out.pages;
        std::string const& content = inspector.referenced(page->dictionary, "/Contents").stream;
        std::regex position(R"((-?[\d.]+) (-?[\d.]+) Td)");
        for (std::sregex_iterator it(content.begin(), content.end(), position), end; it != end; ++it)
            out.lowest = std::min(out.lowest, std::stod((*it)[2]));
        out.text += content;
    }
    return out;
}

TEST(ReportLayoutTest, a_row_taller_than_a_page_continues_and_stays_inside_the_margins)
{
    Document document;
    ReportLayout report(document);
    report.section("Scenes");
    report.column_labels({ { "SC", 0 }, { "CAST", 100 } }, RepeatLabels::Yes);
    std::string cast;
    for (int i = 0; i < 200; ++i)
        cast += (i ? ", " : "") + std::string("PERSON NUMBER ") + std::to_string(i);
    ReportCell cells[] { { "1", 0, 90, StandardFont::HelveticaBold }, { cast, 100, 60 } };
    report.row(cells);
    report.row(cells);
    Drawn result = drawn(document);
    // 400 lines of 12 points at 59 lines a page: 7 or so pages each row, nowhere near one a line.
    EXPECT_GE(result.pages, 12u);
    // The upper bound catches a layout that opens a new page for every line, the lower bound one
    // that drops lines.
    EXPECT_LE(result.pages, 16u);
    EXPECT_GE(result.lowest, 40);
}

TEST(ReportLayoutTest, an_item_that_fits_moves_whole_to_the_next_page)
{
    Document document;
    ReportLayout report(document);
    report.move_down(report.y() - 60); // 20 points above the bottom margin
    // At 30 points wide each word takes its own line, so the row needs 4 * 12 = 48 points and
    // cannot fit in the 20 left.
    ReportCell cells[] { { "one two three four", 0, 30 } };
    report.row(cells);
    EXPECT_EQ(document.page_count(), 2u);
    // From the top at 752, four lines of 12 and a gap of 2 leave 702; a row split over both pages
    // would end higher.
    EXPECT_DOUBLE_EQ(report.y(), 752 - 4 * 12 - 2);
}

}
}
