/*
 * Reads plain text in one of two ways, depending on how much of it is indented. Text with enough
 * indented lines is turned into layout lines and classified by position; the rest is read as
 * Fountain. Line ends are unified first, because the line splitting knows only the line feed.
 */
#include "import_support.h"

#include <quillane/formats/fountain_reader.h>
#include <quillane/formats/layout_reader.h>
#include <quillane/text/whitespace.h>

namespace quillane::formats {

namespace {

constexpr std::size_t tab_columns = 4;
constexpr std::size_t indented_columns = 8;
constexpr double columns_per_inch = 10;

// A carriage return with its line feed becomes one line end, not two, which would look like a
// blank line. A form feed also ends a line.
std::string with_line_feeds(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\f') {
            out += '\n';
        } else {
            out += c;
        }
    }
    return out;
}

struct Indented {
    std::size_t columns = 0;
    std::size_t start = 0; ///< where the line's text begins
};

// A tab adds four columns wherever it stands, so a space and a tab make five.
Indented indentation(std::string_view line)
{
    Indented indented;
    for (; indented.start < line.size(); ++indented.start) {
        if (line[indented.start] == ' ')
            indented.columns += 1;
        else if (line[indented.start] == '\t')
            indented.columns += tab_columns;
        else
            break;
    }
    return indented;
}

template<typename Visit>
void each_line(std::string_view text, Visit visit)
{
    std::size_t start = 0;
    // The equality lets the text after the last line feed be visited even if empty: "a\n" gives
    // "a" and an empty line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        visit(text.substr(start, end - start));
        start = end + 1;
    }
}

bool is_laid_out(std::string_view text)
{
    std::size_t non_blank = 0;
    std::size_t indented = 0;
    each_line(text, [&](std::string_view line) {
        if (text::is_blank(line))
            return;
        ++non_blank;
        if (indentation(line).columns >= indented_columns)
            ++indented;
    });
    // Whole numbers: 15 % without rounding.
    return non_blank > 0 && indented * 100 >= non_blank * 15;
}

}

LayoutLines plain_text_layout_lines(std::string_view input)
{
    std::string text = with_line_feeds(input);
    LayoutLines lines;
    bool gap = false;
    each_line(text, [&](std::string_view line) {
        if (text::is_blank(line)) {
            gap = true;
            return;
        }
        Indented indented = indentation(line);
        LayoutLine out;
        out.text = text::trim(line.substr(indented.start));
        out.indent = static_cast<double>(indented.columns) / columns_per_inch;
        // Any run of blank lines counts as one gap, and the flag is cleared once a line has taken
        // it.
        out.gap_before = gap;
        gap = false;
        lines.push_back(std::move(out));
    });
    return lines;
}

PlainTextRead read_plain_text(std::string_view input, script::FormatId format, script::IdMaker& ids)
{
    std::string text = with_line_feeds(input);
    if (!is_laid_out(text))
        return { read_fountain(text, ids, format), false };
    LayoutLines lines = plain_text_layout_lines(text);
    return { classify_layout(lines, format, ids), true };
}

}
