/*
 * Turns the positioned text pieces of PDF pages into lines with an indent, a gap flag, alignment
 * and cells. Each page is handled alone: pieces are grouped into rows by baseline, each row is
 * joined from left to right, and the usual distance between rows then shows which lines follow a
 * gap. Rows must be sorted down the page before distances are measured. Positions come in as
 * points, while line indents and cell positions leave in inches.
 */
#include "layout_patterns.h"

#include <quillane/formats/layout_reader.h>
#include <quillane/text/code_point.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace quillane::formats {

namespace {

namespace lp = layout_patterns;

constexpr double points_per_inch = 72;
constexpr double row_tolerance = 2.5;
constexpr double word_space = 1.5;
constexpr double piece_space = 18;
constexpr double space_width = 6;
constexpr double typed_pitch = 12;

// Holds pointers into the page's items, so the page must outlive it. The baseline is that of the
// first item and doesn't shift as others join.
struct Row {
    double y = 0;
    std::vector<PositionedItem const*> items;
};

// Items join the first row (in the order rows were made) within 2.5 points of their baseline. Rows
// are made only where no row lies that close, so any two rows are at least 2.5 points apart and an
// item has at most two candidates: a lookup by baseline finds them without walking every row.
std::vector<Row> rows_of(PositionedPage const& page)
{
    std::vector<Row> rows;
    std::map<double, std::size_t> row_at;
    for (PositionedItem const& item : page.items) {
        // A baseline that isn't a number would also break the ordering of the map below.
        if (item.str.empty() || !std::isfinite(item.y) || !std::isfinite(item.x))
            continue;
        std::optional<std::size_t> found;
        // With rows at 100 and 103, an item at 101.5 is within reach of both; the row made first
        // gets it.
        for (auto it = row_at.upper_bound(item.y - row_tolerance); it != row_at.end() && it->first < item.y + row_tolerance;
             ++it) {
            if (std::abs(it->first - item.y) < row_tolerance && (!found || it->second < *found))
                found = it->second;
        }
        if (!found) {
            found = rows.size();
            rows.push_back(Row { item.y, {} });
            row_at.emplace(item.y, *found);
        }
        rows[*found].items.push_back(&item);
    }
    // The largest y comes first, which is the top of the page. The distances measured later
    // subtract each row from the one before and rely on this.
    std::stable_sort(rows.begin(), rows.end(), [](Row const& a, Row const& b) { return a.y > b.y; });
    return rows;
}

bool starts_with_space(std::string_view text)
{
    return !text.empty() && text::is_white_space(static_cast<char16_t>(text::decode_utf8(text, 0).value));
}

bool ends_with_space(std::string_view text)
{
    if (text.empty())
        return false;
    std::size_t last = text::previous_code_point_offset(text, text.size());
    return text::is_white_space(static_cast<char16_t>(text::decode_utf8(text, last).value));
}

// Adds a space only where the gap is wider than 1.5 points and neither side already has one. After
// an item that ends at 102, one at 104 gets a space and one at 103 doesn't.
void append_item(std::string& text, PositionedItem const& item, PositionedItem const* previous)
{
    if (previous && item.x > previous->x + previous->width + word_space && !ends_with_space(text)
        && !starts_with_space(item.str))
        text += ' ';
    text += item.str;
}

// Counts characters rather than bytes, since each one stands for a fixed width in the indent. A
// code point above U+FFFF ends the count before the cast could cut it short.
std::size_t leading_spaces(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        text::CodePoint cp = text::decode_utf8(text, at);
        if (cp.value >= 0x10000 || !text::is_white_space(static_cast<char16_t>(cp.value)))
            break;
        ++count;
        at += cp.byte_length;
    }
    return count;
}

struct PrintedRow {
    double y = 0;
    double start = 0; ///< points
    double end = 0; ///< points
    std::string text;
    std::vector<LayoutCell> cells;
};

// Sorts the row's items in place and needs at least one, which rows_of ensures. A gap of more than
// 18 points starts a new cell, while the row's full text goes on with just a space: after an item
// that ends at 102, one at 121 opens a cell.
PrintedRow print_row(Row& row)
{
    std::stable_sort(row.items.begin(), row.items.end(),
        [](PositionedItem const* a, PositionedItem const* b) { return a->x < b->x; });
    PrintedRow printed;
    printed.y = row.y;
    printed.start = row.items.front()->x;
    printed.end = printed.start;
    PositionedItem const* previous = nullptr;
    for (PositionedItem const* item : row.items) {
        append_item(printed.text, *item, previous);
        if (!previous || item->x > previous->x + previous->width + piece_space) {
            printed.cells.push_back(LayoutCell { item->x / points_per_inch, item->str });
        } else {
            append_item(printed.cells.back().text, *item, previous);
        }
        // An earlier item can reach further right than the last one, and a negative width counts
        // as zero.
        printed.end = std::max(printed.end, item->x + std::max(0.0, item->width));
        previous = item;
    }
    return printed;
}

// A first page counts as a title page unless something on it starts like a scene heading.
bool item_starts_scene(std::string_view text)
{
    std::size_t at = 0;
    auto skip_spaces = [&] {
        while (at < text.size() && lp::is_ascii_space(text[at]))
            ++at;
    };
    skip_spaces();
    if (std::size_t number_end = at + lp::scene_number_end(text.substr(at), lp::Letters::AnyCase); number_end > at) {
        std::size_t number_start = at;
        at = number_end;
        skip_spaces();
        // A leading scene number is skipped only if a space follows it; otherwise the test goes
        // back to where the number began.
        if (at == number_end)
            at = number_start;
    }
    std::string_view rest = text.substr(at);
    for (std::string_view prefix : { "INT", "EXT", "I/E" }) {
        if (lp::starts_with_ignoring_case(rest, prefix) && rest.size() > prefix.size()) {
            char next = rest[prefix.size()];
            // The character after the prefix must fit too, so "INT. HOUSE" passes and "INTO"
            // doesn't.
            if (next == '.' || next == '/' || lp::is_ascii_space(next))
                return true;
        }
    }
    return false;
}

bool first_page_is_title(PositionedPages const& pages)
{
    // A lone page is read as script, even without a scene heading.
    if (pages.size() < 2)
        return false;
    for (PositionedItem const& item : pages.front().items) {
        if (item_starts_scene(item.str))
            return false;
    }
    return true;
}

double line_pitch(std::vector<PrintedRow> const& rows)
{
    std::vector<double> distances;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        double distance = rows[i - 1].y - rows[i].y;
        if (distance > 4)
            distances.push_back(distance);
    }
    if (distances.empty())
        return typed_pitch;
    // The lower quartile stands for the pitch, so blank lines don't raise it: distances of 12, 12,
    // 24 and 24 give 12.
    std::size_t at = distances.size() / 4;
    std::nth_element(distances.begin(), distances.begin() + static_cast<std::ptrdiff_t>(at), distances.end());
    // No wider than typed script lines: on a page whose rows all lie a blank line apart (a short
    // page, a title page) the blank line would pass for the pitch and run the rows together.
    return std::min(distances[at], typed_pitch);
}

}

LayoutLines lines_from_pdf(PositionedPages const& pages)
{
    LayoutLines lines;
    bool title_first = first_page_is_title(pages);
    for (std::size_t index = 0; index < pages.size(); ++index) {
        PositionedPage const& page = pages[index];
        int page_number = static_cast<int>(index) + 1;
        std::vector<PrintedRow> printed;
        for (Row& row : rows_of(page)) {
            PrintedRow line = print_row(row);
            // Dropped before distances are measured, so a row of spaces widens the gap between its
            // neighbours instead of hiding it.
            if (text::is_blank(line.text))
                continue;
            printed.push_back(std::move(line));
        }
        double pitch = line_pitch(printed);
        for (std::size_t i = 0; i < printed.size(); ++i) {
            PrintedRow& row = printed[i];
            LayoutLine line;
            line.text = text::trim(row.text);
            // Trimming removes the leading spaces, so each is added to the indent as 6 points: a
            // start of 72 with ten spaces gives 132.
            double indent = row.start + space_width * static_cast<double>(leading_spaces(row.text));
            line.indent = indent / points_per_inch;
            // The first line on a page counts as having a gap. Elsewhere, at a pitch of 12, the
            // distance must exceed 18 points.
            line.gap_before = i == 0 || printed[i - 1].y - row.y > 1.5 * pitch;
            double middle = (indent + row.end) / 2;
            // On a page 612 points wide the middle must fall between 296 and 316. Away from a
            // title page, a line without small letters isn't marked as centered.
            line.centered = std::abs(middle - page.width / 2) <= 10 && indent > 160
                && ((title_first && page_number == 1) || lp::has_small_letter(line.text));
            // Right-aligned means ending within 20 points of a one-inch margin and starting in the
            // right half, so a long full-width line doesn't count.
            line.right = std::abs(row.end - (page.width - 72)) <= 20 && indent > page.width / 2;
            line.page = page_number;
            std::vector<LayoutCell> cells;
            for (LayoutCell& cell : row.cells) {
                if (!text::is_blank(cell.text))
                    cells.push_back(LayoutCell { cell.x, text::trim(cell.text) });
            }
            // A single cell would only repeat the line's text.
            if (cells.size() >= 2)
                line.cells = std::move(cells);
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

}
