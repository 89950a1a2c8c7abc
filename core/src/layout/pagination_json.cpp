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
    if (whole == value && std::fabs(value) < 9e15)
        return static_cast<std::int64_t>(whole);
    return value;
}

Json styles_json(script::StyleRuns const& runs)
{
    Json out = Json::array();
    for (auto const& run : runs) {
        Json item { { "start", run.start }, { "end", run.end } };
        if (run.bold)
            item["bold"] = true;
        if (run.italic)
            item["italic"] = true;
        if (run.underline)
            item["underline"] = true;
        out.push_back(std::move(item));
    }
    return out;
}

Json cell_json(LineCell const& cell)
{
    Json out = Json::object();
    out["kind"] = cell.kind_text();
    out["text"] = cell.text;
    if (cell.block)
        out["blockId"] = cell.block->id;
    out["left"] = number(cell.left());
    out["width"] = number(cell.width());
    out["align"] = align_text(cell.align());
    if (cell.underline())
        out["underline"] = true;
    if (cell.block && cell.block->revision)
        out["revision"] = *cell.block->revision;
    if (cell.styles)
        out["styles"] = styles_json(*cell.styles);
    return out;
}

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

Json line_to_json(Line const& line)
{
    Json out = cell_json(line);
    if (line.right)
        out["right"] = cell_json(*line.right);
    return out;
}

Json page_to_json(Page const& page)
{
    Json lines = Json::array();
    for (auto const& line : page.lines)
        lines.push_back(line_to_json(line));
    Json out { { "index", page.index }, { "label", page.label }, { "lines", std::move(lines) } };
    if (page.revision)
        out["revision"] = *page.revision;
    if (page.revision_header)
        out["revisionHeader"] = *page.revision_header;
    return out;
}

Json pagination_to_json(Pagination const& pagination)
{
    Json pages = Json::array();
    for (auto const& page : pagination.pages)
        pages.push_back(page_to_json(page));
    Json block_page = Json::object();
    for (std::size_t i = 0; i < pagination.blocks().size(); ++i) {
        if (pagination.block_page[i])
            block_page[pagination.blocks()[i]->id] = *pagination.block_page[i];
    }
    Json scene_eighths = Json::object();
    for (auto const& scene : pagination.scene_eighths)
        scene_eighths[pagination.blocks()[scene.heading_index]->id] = scene.eighths;
    return Json { { "pages", std::move(pages) }, { "blockPage", std::move(block_page) },
        { "sceneEighths", std::move(scene_eighths) } };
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
        if (auto const& element = metrics.elements[static_cast<std::size_t>(type)])
            elements[std::string(script::block_type_id(type))] = element_json(*element);
    }
    out["elements"] = std::move(elements);
    if (metrics.av_columns)
        out["avColumns"] = Json { { "video", element_json(metrics.av_columns->video) },
            { "audio", element_json(metrics.av_columns->audio) } };
    return out;
}

Json timing_to_json(Timing const& timing)
{
    Json rows = Json::array();
    for (auto const& row : timing.rows)
        rows.push_back(Json { { "blockId", row.row->id }, { "start", number(row.start) }, { "seconds", number(row.seconds) } });
    return Json { { "rows", std::move(rows) }, { "total", number(timing.total) }, { "totalText", time_text(timing.total) } };
}

}
