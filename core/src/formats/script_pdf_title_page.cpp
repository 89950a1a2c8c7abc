#include "script_pdf_canvas.h"

#include <quillane/script/title_page.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/whitespace.h>

#include <cmath>
#include <cstdlib>

namespace quillane::formats::detail {

namespace {

// Splits at each line feed and drops one carriage return before it. The result holds at least one
// line: an empty text gives one empty line, and "A\r\nB\n" gives "A", "B" and an empty third line,
// which still takes up a row.
std::vector<std::string> lines_of(std::string_view text)
{
    std::vector<std::string> lines;
    while (true) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + 1);
    }
}

// A field of nothing but white space counts as missing, so it prints no row and no label.
bool is_set(std::optional<std::string> const& field)
{
    return field && !text::is_blank(*field);
}

// A spot's length as the script writes it after the colon: 30, or 7.5.
std::string seconds_text(double seconds)
{
    // The size limit keeps the cast to an integer in range. Other values are rounded to tenths:
    // 7.25 becomes 73 tenths and prints as 7.3.
    if (seconds == std::floor(seconds) && std::fabs(seconds) < 1e9)
        return std::to_string(static_cast<long long>(seconds));
    long long tenths = std::llround(seconds * 10);
    return std::to_string(tenths / 10) + "." + std::to_string(std::llabs(tenths % 10));
}

// The commercial's facts under the title, each on its own centred row.
std::vector<std::string> spot_lines(script::SpotInfo const& spot)
{
    std::vector<std::string> lines;
    if (is_set(spot.client))
        lines.push_back("Client: " + *spot.client);
    if (is_set(spot.product))
        lines.push_back("Product: " + *spot.product);
    // The length has no test for being set, so this row is printed for every spot, with a second
    // colon as in "Length: :30".
    lines.push_back("Length: :" + seconds_text(spot.length));
    if (is_set(spot.ad_code))
        lines.push_back("Ad-ID: " + *spot.ad_code);
    if (is_set(spot.version))
        lines.push_back("Version: " + *spot.version);
    return lines;
}

std::vector<std::string> copyright_lines(script::TitlePage const& title_page)
{
    if (title_page.extra) {
        for (auto const& [key, value] : *title_page.extra) {
            if (key == script::copyright_key && !text::is_blank(value))
                return lines_of(value);
        }
    }
    return {};
}

}

std::optional<PlannedPage> plan_title_page(script::Document const& document, layout::PageGeometry const& geometry,
    ScriptFonts const& fonts)
{
    script::TitlePage const& title_page = document.title_page;
    bool const has_title = is_set(title_page.title);
    bool const commercial = document.format == script::FormatId::Commercial && document.spot;
    // A title, or a client in a commercial, is what calls for a title page. Authors, contact or
    // draft date alone don't produce one.
    if (!has_title && !(commercial && is_set(document.spot->client)))
        return std::nullopt;

    // The paper size goes from inches to points, 72 to the inch: 8.5 by 11 inches becomes 612 by
    // 792.
    PlannedPage page { { 72 * geometry.width_in, 72 * geometry.height_in }, {} };
    PageCanvas canvas(geometry, fonts, page);
    double const row = canvas.row_in();
    double top = 0.35 * geometry.height_in;
    auto centred_rows = [&](std::vector<std::string> const& lines, pdf::StandardFont face) {
        for (auto const& line : lines) {
            canvas.text_centred(canvas.clean(line), top, face);
            top += row;
        }
    };

    // Printing a one-line title has already moved down one row, so three more put the credit four
    // rows below it. Each further title line pushes the credit down by another row. Without a
    // title the credit takes the starting position itself.
    if (has_title) {
        centred_rows(lines_of(text::to_upper(*title_page.title)), fonts.bold);
        // Four rows from the title's (first) row down to the credit.
        top += 3 * row;
    }
    bool const has_authors = title_page.authors && !title_page.authors->empty();
    // Authors without a credit get "Written by"; a credit without authors is still printed.
    if (is_set(title_page.credit) || has_authors) {
        centred_rows(lines_of(is_set(title_page.credit) ? *title_page.credit : "Written by"), fonts.regular);
        top += row;
        if (has_authors) {
            for (auto const& author : *title_page.authors)
                centred_rows(lines_of(author), fonts.regular);
        }
    }
    if (is_set(title_page.source)) {
        top += row;
        centred_rows(lines_of(*title_page.source), fonts.regular);
    }
    if (commercial) {
        top += 2 * row;
        centred_rows(spot_lines(*document.spot), fonts.regular);
    }

    // The contact block and the copyright end on the row whose bottom lies an inch above the paper's
    // bottom edge; earlier lines climb from there.
    double const last_top = geometry.height_in - 1 - row;
    std::vector<std::string> bottom_left;
    if (is_set(title_page.contact))
        bottom_left = lines_of(*title_page.contact);
    if (is_set(title_page.draft_date)) {
        // The empty line separates the draft date from the contact above it.
        bottom_left.emplace_back();
        for (auto& line : lines_of(*title_page.draft_date))
            bottom_left.push_back(std::move(line));
    }
    for (std::size_t i = 0; i < bottom_left.size(); ++i) {
        // The last line falls on last_top and each earlier one a row higher: of three lines, the
        // first stands two rows above it.
        double line_top = last_top - row * double(bottom_left.size() - 1 - i);
        canvas.text(canvas.clean(bottom_left[i]), line_top, 1.5, fonts.regular);
    }
    auto copyright = copyright_lines(title_page);
    for (std::size_t i = 0; i < copyright.size(); ++i) {
        double line_top = last_top - row * double(copyright.size() - 1 - i);
        canvas.text_ending_at(canvas.clean(copyright[i]), line_top, geometry.width_in - 1, fonts.regular);
    }
    return page;
}

}
