/*
 * Reads the document and style XML of a Word file into a script, along one of two paths. If a
 * table has a heading row naming both a video and an audio column, its rows are built into a spot.
 * Otherwise the paragraphs, those in table cells included, become layout lines with their indent,
 * justification and style worked out, and classify_layout decides what they are. A missing
 * document or body is refused and broken document XML is unreadable, whereas missing or broken
 * styles only leave the paragraphs with their own settings.
 */
#include "import_support.h"
#include "layout_patterns.h"

#include <quillane/formats/fdx_xml.h>
#include <quillane/formats/import_messages.h>
#include <quillane/formats/layout_reader.h>
#include <quillane/text/whitespace.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <unordered_map>

namespace quillane::formats {

namespace {

namespace lp = layout_patterns;

// A point is 1/72 inch, so an inch has 72 * 20 of these units, and a written 2,880 means 2 inches.
constexpr double twentieths_per_inch = 1'440;
constexpr double tab_inches = 0.5;
// Ends the walk in effective_indent even when styles are based on each other in a circle.
constexpr std::size_t max_style_chain = 9;
// An indent beyond a page's width is a damaged value, not a layout.
constexpr double max_indent_inches = 30;

// Holds only what the style itself says; an empty field means it says nothing. An indent is looked
// up through based_on when needed, by effective_indent, but justification is not.
struct WordStyle {
    std::string display_name;
    std::optional<double> indent; ///< inches
    std::optional<std::string> justification;
    std::optional<std::string> based_on;
};

using Styles = std::unordered_map<std::string, WordStyle>;

// Tries the name with the "w:" prefix first, then without. The pointer belongs to the element and
// is null if neither is there.
std::string const* attribute(XmlElement const& element, std::string_view name)
{
    if (auto const* value = element.attribute("w:" + std::string(name)))
        return value;
    return element.attribute(name);
}

// Passes a null element through, so that lookups can be chained without a test at each step.
XmlElement const* child(XmlElement const* element, std::string_view name)
{
    return element ? element->first(name) : nullptr;
}

std::optional<std::string> value_of(XmlElement const* element)
{
    if (!element)
        return std::nullopt;
    if (auto const* value = attribute(*element, "val"))
        return *value;
    return std::nullopt;
}

// Twentieths of a point as Word writes them; anything else ("1in", junk, infinities) is no indent.
std::optional<double> indent_inches(XmlElement const* paragraph_properties)
{
    XmlElement const* ind = child(paragraph_properties, "w:ind");
    if (!ind)
        return std::nullopt;
    // "left" wins if both are written; "start" is the other name for the same side.
    std::string const* written = attribute(*ind, "left");
    if (!written)
        written = attribute(*ind, "start");
    if (!written)
        return std::nullopt;
    std::string trimmed = text::trim(*written);
    char const* first = trimmed.data();
    char const* last = first + trimmed.size();
    if (first != last && *first == '+')
        ++first;
    // strtod rather than from_chars: the WebAssembly toolchain's library has no floating-point from_chars.
    std::string number(first, last);
    char* end = nullptr;
    double value = std::strtod(number.c_str(), &end);
    // The whole text must be used up: "1in" stops at the "i" and is refused. Empty text needs its
    // own test, since strtod then stops at the start, which is also the end. A number too large
    // for a double comes back infinite and is refused too.
    if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return std::clamp(value / twentieths_per_inch, -max_indent_inches, max_indent_inches);
}

Styles read_styles(std::optional<std::string_view> styles_xml)
{
    Styles styles;
    if (!styles_xml)
        return styles;
    // Styles that can't be read leave the paragraphs with their own settings.
    auto root = parse_xml(*styles_xml);
    if (!root)
        return styles;
    for (XmlElement const* style : root.value().elements("w:style")) {
        std::string const* id = attribute(*style, "styleId");
        if (!id)
            continue;
        WordStyle read;
        read.display_name = value_of(style->first("w:name")).value_or(*id);
        XmlElement const* properties = style->first("w:pPr");
        read.indent = indent_inches(properties);
        read.justification = value_of(child(properties, "w:jc"));
        read.based_on = value_of(style->first("w:basedOn"));
        // If an id occurs twice, the first style is kept.
        styles.try_emplace(*id, std::move(read));
    }
    return styles;
}

// Follows based_on until a style states an indent; a stated 0 ends the search as well. An unknown
// style, the end of the chain or too many steps gives 0. The pointer aims into the map's entries,
// so the map must not change during the walk.
double effective_indent(Styles const& styles, std::string const& id)
{
    std::string const* at = &id;
    for (std::size_t step = 0; step < max_style_chain; ++step) {
        auto found = styles.find(*at);
        if (found == styles.end())
            return 0;
        if (found->second.indent)
            return *found->second.indent;
        if (!found->second.based_on)
            return 0;
        at = &*found->second.based_on;
    }
    return 0;
}

bool is_container(std::string_view name)
{
    return name == "w:tbl" || name == "w:tr" || name == "w:tc" || name == "w:sdt" || name == "w:sdtContent";
}

// Gathers paragraphs in document order, going down through tables and content controls. It doesn't
// look inside a paragraph, so one nested in another is not listed separately.
void collect_paragraphs(XmlElement const& parent, std::vector<XmlElement const*>& out)
{
    for (auto const& node : parent.children) {
        if (!node.element)
            continue;
        if (node.element->name == "w:p")
            out.push_back(node.element.get());
        else if (is_container(node.element->name))
            collect_paragraphs(*node.element, out);
    }
}

struct ParagraphText {
    std::string text;
    std::size_t leading_tabs = 0;
};

// Inserted text (w:ins) is read, while deleted text (w:del) is not on the list and so stays out.
bool is_searched(std::string_view name)
{
    return name == "w:r" || name == "w:hyperlink" || name == "w:ins" || name == "w:smartTag" || name == "w:fldSimple";
}

// Adds to out across nested runs, so whether a tab is leading depends on all the text read so far.
// Leading tabs are counted for add_paragraph to turn into indent; once there is text, even just a
// line break, a tab becomes a blank.
void paragraph_text(XmlElement const& element, ParagraphText& out)
{
    for (auto const& node : element.children) {
        if (!node.element)
            continue;
        XmlElement const& item = *node.element;
        if (item.name == "w:t") {
            out.text += item.text();
        } else if (item.name == "w:tab") {
            if (out.text.empty())
                ++out.leading_tabs;
            else
                out.text += ' ';
        } else if (item.name == "w:br" || item.name == "w:cr") {
            out.text += '\n';
        } else if (is_searched(item.name)) {
            paragraph_text(item, out);
        }
    }
}

// Goes into every element it doesn't name, unlike paragraph_text, and ends each paragraph with a
// line feed so that cell_of can see where paragraphs part.
void cell_text(XmlElement const& element, std::string& out)
{
    for (auto const& node : element.children) {
        if (!node.element)
            continue;
        XmlElement const& item = *node.element;
        if (item.name == "w:t") {
            out += item.text();
        } else if (item.name == "w:tab") {
            out += ' ';
        } else if (item.name == "w:br" || item.name == "w:cr") {
            out += '\n';
        } else if (item.name == "w:pPr" || item.name == "w:rPr" || item.name == "w:del") {
            continue;
        } else if (item.name == "w:p") {
            cell_text(item, out);
            out += '\n';
        } else {
            cell_text(item, out);
        }
    }
}

std::string cell_of(XmlElement const& cell)
{
    std::string raw;
    cell_text(cell, raw);
    std::string out;
    std::size_t feeds = 0;
    // Keeps at most two line feeds in a row, which is one blank line: four between two paragraphs
    // come out as two.
    for (char c : raw) {
        feeds = c == '\n' ? feeds + 1 : 0;
        if (feeds <= 2)
            out += c;
    }
    return text::trim(out);
}

bool is_time_heading(std::string_view cell)
{
    std::string name = text::trim(cell);
    return lp::equals_ignoring_case(name, "TIME") || lp::equals_ignoring_case(name, "TC")
        || lp::equals_ignoring_case(name, "TIMING");
}

// Doesn't look inside a table, so tables nested in cells are not considered.
void collect_tables(XmlElement const& parent, std::vector<XmlElement const*>& out)
{
    for (auto const& node : parent.children) {
        if (!node.element)
            continue;
        if (node.element->name == "w:tbl")
            out.push_back(node.element.get());
        else if (node.element->name == "w:sdt" || node.element->name == "w:sdtContent")
            collect_tables(*node.element, out);
    }
}

// The largest possible index, so a test such as time < cells.size() is false for a column that
// wasn't found and needs no separate check.
constexpr std::size_t no_column = static_cast<std::size_t>(-1);

// The first table with a fitting heading row wins. Rows above that heading are passed over, and a
// table with nothing below it still counts, giving an empty list rather than nullopt.
std::optional<std::vector<SpotRow>> commercial_rows(XmlElement const& body)
{
    std::vector<XmlElement const*> tables;
    collect_tables(body, tables);
    for (XmlElement const* table : tables) {
        std::size_t video = no_column;
        std::size_t audio = no_column;
        std::size_t time = no_column;
        std::vector<SpotRow> rows;
        for (XmlElement const* row : table->elements("w:tr")) {
            std::vector<std::string> cells;
            for (XmlElement const* cell : row->elements("w:tc"))
                cells.push_back(cell_of(*cell));
            if (video == no_column) {
                // Each cell can fill one role, and the first fitting cell keeps it.
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    if (video == no_column && lp::is_video_heading(cells[i]))
                        video = i;
                    else if (audio == no_column && lp::is_audio_heading(cells[i]))
                        audio = i;
                    else if (time == no_column && is_time_heading(cells[i]))
                        time = i;
                }
                // Video and audio must be named in the same row. Clearing all three stops a half
                // match here from being completed by a later row.
                if (video == no_column || audio == no_column)
                    video = audio = time = no_column;
                continue;
            }
            SpotRow spot;
            spot.video = video < cells.size() ? cells[video] : std::string();
            spot.audio = audio < cells.size() ? cells[audio] : std::string();
            if (time < cells.size())
                spot.seconds = lp::time_range_seconds(cells[time]);
            rows.push_back(std::move(spot));
        }
        if (video != no_column)
            return rows;
    }
    return std::nullopt;
}

// Looks only at paragraphs directly in the body, so text in table cells can't become the title.
std::string spot_title(XmlElement const& body)
{
    for (XmlElement const* paragraph : body.elements("w:p")) {
        ParagraphText read;
        paragraph_text(*paragraph, read);
        std::string title = text::trim(read.text);
        if (!title.empty())
            return title;
    }
    return {};
}

void add_paragraph(XmlElement const& paragraph, Styles const& styles, LayoutLines& lines)
{
    XmlElement const* properties = paragraph.first("w:pPr");
    auto style_id = value_of(child(properties, "w:pStyle"));
    WordStyle const* style = nullptr;
    if (style_id) {
        auto found = styles.find(*style_id);
        style = found == styles.end() ? nullptr : &found->second;
    }
    // The paragraph's own indent comes first, then that of its style chain, then 0.
    double indent = indent_inches(properties).value_or(style_id ? effective_indent(styles, *style_id) : 0);
    auto justification = value_of(child(properties, "w:jc"));
    if (!justification && style)
        justification = style->justification;

    ParagraphText read;
    paragraph_text(paragraph, read);
    // A blank paragraph still leaves one empty line, so the spacing reaches classify_layout. Its
    // tabs and style are dropped.
    if (text::is_blank(read.text)) {
        LayoutLine gap;
        gap.gap_before = true;
        lines.push_back(std::move(gap));
        return;
    }
    // An indent of 1 inch and two leading tabs make 2 inches.
    indent += static_cast<double>(read.leading_tabs) * tab_inches;
    std::optional<std::string> style_name;
    std::string name = style ? style->display_name : style_id.value_or("");
    // A style is passed on only if its name stands for a block type; other styles still affect
    // indent and justification.
    if (!name.empty() && style_to_block_type(name))
        style_name = name;
    bool first = true;
    std::size_t start = 0;
    // Splits at line breaks, and only the first piece is marked as having a gap before it. The
    // "<=" lets text that ends in a break give a last empty line; after the final piece start is
    // size + 1, which ends the loop.
    while (start <= read.text.size()) {
        std::size_t end = read.text.find('\n', start);
        if (end == std::string::npos)
            end = read.text.size();
        LayoutLine line;
        line.text = read.text.substr(start, end - start);
        line.indent = indent;
        line.gap_before = first;
        line.centered = justification == "center";
        line.right = justification == "right" || justification == "end";
        line.style = style_name;
        lines.push_back(std::move(line));
        first = false;
        start = end + 1;
    }
}

}

ReadDocument read_docx(std::optional<std::string_view> document_xml, std::optional<std::string_view> styles_xml,
    std::string_view file_name, script::FormatId format, script::IdMaker& ids)
{
    if (!document_xml)
        return refused(import_messages::word_without_document);
    auto root = parse_xml(*document_xml);
    if (!root)
        return unreadable();
    XmlElement const* body = root.value().first("w:body");
    if (!body)
        return refused(import_messages::word_without_document);
    // Has to come before collect_paragraphs, which also goes into tables and would turn the cells
    // into ordinary script lines.
    if (auto rows = commercial_rows(*body))
        return build_spot(*rows, spot_title(*body), file_name, ids);

    Styles styles = read_styles(styles_xml);
    std::vector<XmlElement const*> paragraphs;
    collect_paragraphs(*body, paragraphs);
    LayoutLines lines;
    for (XmlElement const* paragraph : paragraphs)
        add_paragraph(*paragraph, styles, lines);
    return classify_layout(lines, format, ids);
}

}
