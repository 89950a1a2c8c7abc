/*
 * Lays out a report from top to bottom over as many pages as it needs. m_y is the baseline of the
 * next line and falls as content is added, since PDF measures y upward from the bottom of the
 * page. Methods that add blocks call need() for room before they draw, and that may swap m_page
 * for a new page and repeat the column labels. Wrapping and shortening measure text with the
 * font's own widths. The last function makes a file name from a report's name.
 */
#include <quillane/pdf/report_layout.h>
#include <quillane/pdf/text_encoding.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/utf16.h>
#include <quillane/text/whitespace.h>

#include "pdf/pdf_syntax.h"

#include <algorithm>

namespace quillane::pdf {

namespace {

constexpr std::string_view ellipsis = "\xE2\x80\xA6";
constexpr double label_size = 7;
constexpr double label_gap = 12;

// The line feed is absent because wrap_text has already split the text on it.
bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Widths of code points of text already cleaned for the font (each is one byte of the encoding).
double code_point_width(StandardFont font, double size, char32_t c)
{
    auto code = font_code(font, c);
    return code ? glyph_width(font, *code) * size / 1000.0 : 0;
}

// Fills lines greedily, word by word. A word wider than the column gets a line of its own and is
// not broken. Runs of white space shrink to one space, and a paragraph without words still adds
// one empty line.
void wrap_paragraph(std::string_view paragraph, StandardFont font, double size, double width, std::vector<std::string>& lines)
{
    double const space = text_width(font, size, " ");
    std::string line;
    double line_width = 0;
    std::size_t at = 0;
    bool any_word = false;
    while (at < paragraph.size()) {
        while (at < paragraph.size() && is_space(paragraph[at]))
            ++at;
        std::size_t end = at;
        while (end < paragraph.size() && !is_space(paragraph[end]))
            ++end;
        if (end == at)
            break;
        std::string_view word = paragraph.substr(at, end - at);
        double word_width = text_width(font, size, word);
        // With a width of 100, a line of 60, a space of 3 and a word of 37 come to exactly 100 and
        // still fit.
        if (!line.empty() && line_width + space + word_width <= width) {
            line += ' ';
            line += word;
            line_width += space + word_width;
        } else {
            // False only for the first word, which would otherwise push an empty line ahead of
            // itself.
            if (any_word)
                lines.push_back(std::move(line));
            line = std::string(word);
            line_width = word_width;
        }
        any_word = true;
        at = end;
    }
    lines.push_back(std::move(line));
}

}

// Each line feed starts a new paragraph, so blank lines in the text survive as empty strings. The
// result has at least one line, even for empty text.
std::vector<std::string> wrap_text(std::string_view utf8, StandardFont font, double size, double width)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t feed = utf8.find('\n', start);
        wrap_paragraph(utf8.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start), font,
            size, width, lines);
        if (feed == std::string_view::npos)
            break;
        start = feed + 1;
    }
    return lines;
}

// Returns the cleaned text whole if it fits, or else as many leading characters as leave room for
// an ellipsis. If the ellipsis alone is too wide, it is still returned.
std::string fit_text(std::string_view utf8, StandardFont font, double size, double width)
{
    std::string clean = clean_text(font, utf8);
    if (text_width(font, size, clean) <= width)
        return clean;
    double const room = width - text_width(font, size, ellipsis);
    std::string out;
    double used = 0;
    bool full = false;
    detail::for_each_code_point(clean, [&](char32_t c) {
        // The walk cannot be stopped early, so this flag skips the rest. It also keeps a narrow
        // character from slipping in after a wider one that did not fit.
        if (full)
            return;
        double w = code_point_width(font, size, c);
        if (used + w > room) {
            full = true;
            return;
        }
        used += w;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    });
    // Spaces at the cut would leave a gap before the ellipsis.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out + std::string(ellipsis);
}

ReportLayout::ReportLayout(Document& document, ReportStyle style, FirstPage first)
    : m_document(document)
    , m_style(style)
{
    // Otherwise no page is made here, and new_page() has to run before anything is drawn through
    // m_page.
    if (first == FirstPage::Now)
        new_page();
}

void ReportLayout::new_page()
{
    m_page = &m_document.add_page(m_style.page);
    m_y = m_style.page.height - (m_style.top > 0 ? m_style.top : m_style.margin);
    // Runs after m_page and m_y are set, because the callback receives this layout and can draw
    // with it and move m_y.
    if (m_page_header)
        m_page_header(*this);
}

// Starts a new page if the given height would cross the bottom margin. With a margin of 50 and m_y
// at 60, 10 points still fit but 12 do not. The room is not tested again on the new page, so a
// request taller than a page cannot loop.
void ReportLayout::need(double points)
{
    if (m_y - points < m_style.margin) {
        new_page();
        if (!m_labels.empty())
            draw_labels();
    }
}

double ReportLayout::text(std::string_view utf8, double x, TextStyle const& style)
{
    return m_page->draw_text(utf8, { left() + x, m_y }, style);
}

void ReportLayout::text_right(std::string_view utf8, double rise, TextStyle const& style)
{
    double width = pdf::text_width(style.font, style.size, utf8);
    m_page->draw_text(utf8, { right() - width, m_y + rise }, style);
}

void ReportLayout::section(std::string_view name)
{
    // The heading itself uses 10 + 16 = 26 points; the other 14 keep it from standing alone at the
    // foot of a page.
    need(40);
    m_y -= 10;
    text(::quillane::text::to_upper(name), 0, { .font = StandardFont::HelveticaBold, .size = 8, .colour = m_style.secondary });
    LineStyle rule;
    rule.width = 0.5;
    rule.colour = m_style.rule;
    m_page->draw_line({ left(), m_y - 2 }, { right(), m_y - 2 }, rule);
    m_y -= 16;
}

void ReportLayout::column_labels(std::vector<ReportColumn> columns, RepeatLabels repeat)
{
    need(label_gap + m_style.line_height);
    m_labels = std::move(columns);
    draw_labels();
    // need() repeats whatever is in m_labels after a page break, so emptying it limits the labels
    // to this page.
    if (repeat == RepeatLabels::No)
        m_labels.clear();
}

void ReportLayout::draw_labels()
{
    TextStyle style { .font = StandardFont::HelveticaBold, .size = label_size, .colour = m_style.secondary };
    for (auto const& column : m_labels)
        text(column.label, column.x, style);
    if (m_style.label_rule > 0) {
        LineStyle rule;
        rule.width = 0.5;
        rule.colour = m_style.rule;
        m_page->draw_line({ left(), m_y - m_style.label_rule }, { right(), m_y - m_style.label_rule }, rule);
        m_y -= m_style.label_rule;
    }
    m_y -= label_gap;
}

// Draws the cells side by side from a common first line and then moves m_y below the tallest one,
// plus after. Cells are wrapped before anything is drawn, since the row's height decides whether
// it needs a new page.
void ReportLayout::row(std::span<ReportCell const> cells, double after)
{
    double const line_height = m_style.line_height;
    std::vector<std::vector<std::string>> wrapped;
    wrapped.reserve(cells.size());
    std::size_t lines = 1;
    for (auto const& cell : cells) {
        double size = cell.size > 0 ? cell.size : m_style.body_size;
        wrapped.push_back(wrap_text(cell.text, cell.font, size, cell.width));
        lines = std::max(lines, wrapped.back().size());
    }
    // Three lines of 12 points and an after of 4 make 40. The line height is shared by the cells,
    // whatever their own font size.
    double height = static_cast<double>(lines) * line_height + after;
    double page_room = m_style.page.height - 2 * m_style.margin;
    // A row that fits a page is kept together; a taller one is cut between its lines.
    if (height <= page_room)
        need(height);
    for (std::size_t line = 0; line < lines; ++line) {
        // Asked line by line for a row taller than a page, so the break can fall between any two
        // of its lines.
        if (height > page_room)
            need(line_height);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Shorter cells have run out of lines here, and an empty line needs no drawing, but
            // m_y still moves down for the row.
            if (line >= wrapped[i].size() || wrapped[i][line].empty())
                continue;
            auto const& cell = cells[i];
            text(wrapped[i][line], cell.x,
                { .font = cell.font, .size = cell.size > 0 ? cell.size : m_style.body_size,
                    .colour = cell.colour.value_or(m_style.text) });
        }
        m_y -= line_height;
    }
    m_y -= after;
}

void ReportLayout::paragraph(std::string_view utf8, double x, double width, TextStyle const& style, double line_height)
{
    for (auto const& line : wrap_text(utf8, style.font, style.size, width)) {
        // Room is claimed per line, so a paragraph can run over a page break. Empty lines claim it
        // too, and keep their height.
        need(line_height);
        if (!line.empty())
            text(line, x, style);
        m_y -= line_height;
    }
}

}

namespace quillane::pdf {

// Replaces control characters and the characters Windows forbids in file names. Bytes from 0x80 up
// pass through, which keeps UTF-8 text whole.
std::string report_file_name(std::string_view name)
{
    std::string cleaned;
    bool in_run = false;
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        bool bad = byte < 0x20 || byte == 0x7F || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
        if (bad) {
            // A run of bad characters becomes one space, so a<>b gives a b and not two spaces.
            if (!in_run)
                cleaned += ' ';
            in_run = true;
        } else {
            cleaned += c;
            in_run = false;
        }
    }
    std::string trimmed = text::trim(cleaned);
    trimmed = std::string(text::cut_utf16(trimmed, 120));
    // Trimmed again because the cut may fall just after a space. The extension is added later and
    // does not count toward the 120.
    trimmed = text::trim(trimmed);
    return (trimmed.empty() ? std::string("Quillane") : trimmed) + ".pdf";
}

}
