/*
 * Writes page layouts, format metrics and timings as JSON in two ways. The pagination is appended
 * piece by piece to one string through JsonText, so commas and braces are placed by hand and the
 * writers must be called in output order. Metrics and timings are built as Json values instead.
 * Optional properties are left out when they are off or absent, so a reader has to supply the
 * defaults.
 */
#include "json_text.h"

#include <quillane/layout/page_numbers.h>
#include <quillane/layout/pagination_json.h>
#include <quillane/script/block_type.h>

#include <cmath>

namespace quillane::layout {

using Json = nlohmann::json;

namespace {

// Whole numbers as integers (6, not 6.0), as the web's JSON writes them.
Json number(double value)
{
    double whole = std::floor(value);
    // The limit lies just below 2^53, where doubles still hold whole numbers exactly and the cast
    // can't overflow. Infinity fails this test and NaN the comparison, so both stay doubles.
    if (whole == value && std::fabs(value) < 9e15)
        return static_cast<std::int64_t>(whole);
    return value;
}

void write_styles(JsonText& json, script::StyleRuns const& runs)
{
    json.raw("[");
    for (std::size_t i = 0; i < runs.size(); ++i) {
        auto const& run = runs[i];
        json.raw(i > 0 ? ",{\"start\":" : "{\"start\":");
        json.integer(static_cast<long long>(run.start));
        json.raw(",\"end\":");
        json.integer(static_cast<long long>(run.end));
        if (run.bold)
            json.raw(",\"bold\":true");
        if (run.italic)
            json.raw(",\"italic\":true");
        if (run.underline)
            json.raw(",\"underline\":true");
        json.raw("}");
    }
    json.raw("]");
}

// Leaves the object open so that write_page can nest the right-hand cell in it before closing it.
// The outer cell and the nested one each need their own closing brace from the caller.
void write_cell(JsonText& json, LineCell const& cell)
{
    json.raw("{\"kind\":");
    json.string(cell.kind_text());
    json.raw(",\"text\":");
    json.string(cell.text);
    if (cell.block) {
        json.raw(",\"blockId\":");
        json.string(cell.block->id);
    }
    json.raw(",\"left\":");
    json.number(cell.left());
    json.raw(",\"width\":");
    json.number(cell.width());
    json.raw(",\"align\":");
    json.string(align_text(cell.align()));
    if (cell.underline())
        json.raw(",\"underline\":true");
    if (cell.block && cell.block->revision) {
        json.raw(",\"revision\":");
        json.string(*cell.block->revision);
    }
    if (cell.styles) {
        json.raw(",\"styles\":");
        write_styles(json, *cell.styles);
    }
}

void write_page(JsonText& json, Page const& page)
{
    json.raw("{\"index\":");
    json.integer(static_cast<long long>(page.index));
    json.raw(",\"label\":");
    json.string(page.label);
    json.raw(",\"lines\":[");
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        auto const& line = page.lines[i];
        if (i > 0)
            json.raw(",");
        write_cell(json, line);
        if (line.right) {
            json.raw(",\"right\":");
            write_cell(json, *line.right);
            json.raw("}");
        }
        json.raw("}");
    }
    json.raw("]");
    if (page.revision) {
        json.raw(",\"revision\":");
        json.string(*page.revision);
    }
    if (page.revision_header) {
        json.raw(",\"revisionHeader\":");
        json.string(*page.revision_header);
    }
    json.raw("}");
}

// Left, width, align and spaceBefore are always present; the rest appear only when they differ
// from the plain case, such as a line spacing other than 1.
Json element_json(ElementMetrics const& metrics)
{
    Json out { { "left", number(metrics.left) }, { "width", number(metrics.width) },
        { "align", align_text(metrics.align) }, { "spaceBefore", metrics.space_before } };
    if (metrics.uppercase)
        out["uppercase"] = true;
    if (metrics.underline)
        out["underline"] = true;
    if (metrics.line_spacing != 1)
        out["lineSpacing"] = metrics.line_spacing;
    if (metrics.new_page)
        out["newPage"] = true;
    if (metrics.hidden)
        out["hidden"] = true;
    if (metrics.first_line_indent != 0)
        out["firstLineIndent"] = number(metrics.first_line_indent);
    return out;
}

}

std::string pagination_json_text(Pagination const& pagination)
{
    std::string out;
    // A rough guess at the final size to save regrowing the string; a longer result still fits, at
    // the cost of a reallocation.
    out.reserve(pagination.pages.size() * 8'000 + pagination.blocks().size() * 24 + 64);
    JsonText json(out);
    json.raw("{\"pages\":[");
    for (std::size_t i = 0; i < pagination.pages.size(); ++i) {
        if (i > 0)
            json.raw(",");
        write_page(json, pagination.pages[i]);
    }
    json.raw("],\"blockPage\":{");
    bool first = true;
    auto const& blocks = pagination.blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (!pagination.block_page[i])
            continue;
        // The index can't decide the comma here: if block 0 has no page and block 1 has one, block
        // 1 is still the first entry.
        if (!first)
            json.raw(",");
        first = false;
        json.key(blocks[i]->id);
        json.integer(static_cast<long long>(*pagination.block_page[i]));
    }
    json.raw("},\"sceneEighths\":{");
    for (std::size_t i = 0; i < pagination.scene_eighths.size(); ++i) {
        auto const& scene = pagination.scene_eighths[i];
        if (i > 0)
            json.raw(",");
        // A scene is keyed by its heading's block id, so heading_index must refer to the same
        // blocks this pagination was made from.
        json.key(blocks[scene.heading_index]->id);
        json.integer(scene.eighths);
    }
    json.raw("}}");
    return out;
}

Json format_metrics_to_json(FormatMetrics const& metrics)
{
    PageGeometry const& page = metrics.page;
    Json out = Json::object();
    out["page"] = Json { { "widthIn", number(page.width_in) }, { "heightIn", number(page.height_in) },
        { "marginTop", number(page.margin_top) }, { "marginBottom", number(page.margin_bottom) },
        { "font", page.font }, { "fontSizePt", number(page.font_size_pt) },
        { "linesPerInch", number(page.lines_per_inch) }, { "charsPerInch", number(page.chars_per_inch) } };
    Json elements = Json::object();
    for (auto type : script::all_block_types()) {
        // The enum's value is the slot in the table, and a type without metrics in this format
        // gets no entry.
        if (auto const& element = metrics.elements[static_cast<std::size_t>(type)])
            elements[std::string(script::block_type_id(type))] = element_json(*element);
    }
    out["elements"] = std::move(elements);
    if (metrics.av_columns)
        out["avColumns"] = Json { { "video", element_json(metrics.av_columns->video) },
            { "audio", element_json(metrics.av_columns->audio) } };
    return out;
}

// The start, seconds and total stay unrounded numbers, while totalText is rounded for display, so
// a total of 59.5 is written as 59.5 and reads 1:00 in totalText.
Json timing_to_json(Timing const& timing)
{
    Json rows = Json::array();
    for (auto const& row : timing.rows)
        rows.push_back(Json { { "blockId", row.row->id }, { "start", number(row.start) }, { "seconds", number(row.seconds) } });
    return Json { { "rows", std::move(rows) }, { "total", number(timing.total) }, { "totalText", time_text(timing.total) } };
}

}
