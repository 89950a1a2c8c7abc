/*
 * Turns a paginated script into a PDF in two steps: a plan of pages made of text, rule and box
 * marks, then the drawing of those marks into a document. The plan starts with the title page
 * where one is wanted, leaves out pages outside the chosen revision or scenes, and fills the
 * others through PageCanvas. Marks are drawn in the order they were added, so a page's script lies
 * beneath its scene masks, and the watermark comes last.
 */
#include "script_pdf_canvas.h"

#include <quillane/formats/script_pdf.h>
#include <quillane/formats/script_pdf_messages.h>
#include <quillane/layout/format_metrics.h>
#include <quillane/project/file_names.h>
#include <quillane/script/revision_colour.h>
#include <quillane/text/utf16.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillane::formats {

namespace {

using detail::PageCanvas;
using detail::ScriptFonts;
using layout::Line;
using layout::LineCell;

// Sides cross out what lies outside the chosen scenes, from 1.4 inches to 0.9 inch short of the
// right edge, so the margins' scene numbers and asterisks stay readable.
constexpr double mask_left_in = 1.4;
constexpr double mask_right_margin_in = 0.9;
constexpr pdf::Colour mask_grey = pdf::Colour::grey(0.45);

// The last entry in the list counts as the latest revision; without revisions there is no colour.
std::optional<std::string> latest_revision_colour(script::Document const& document)
{
    if (!document.revisions || document.revisions->empty())
        return std::nullopt;
    return document.revisions->back().color;
}

// Draws a line's text at its place on the row, each run of equal style in its own face; a run
// underlined where the whole line isn't gets its own rule.
void draw_cell(PageCanvas& canvas, LineCell const& cell, double top_in)
{
    if (cell.kind == layout::LineKind::Blank || cell.text.empty())
        return;
    ScriptFonts const& fonts = canvas.fonts();
    std::string cleaned = canvas.clean(cell.text);
    // Measured in inches and in the regular face, to place right-aligned and centred text. A cell
    // 6 inches wide at 1.5 with 2 inches of centred text starts at 1.5 + (6 - 2) / 2 = 3.5.
    double const text_width = canvas.width(cleaned, fonts.regular) / 72;
    double left_in = cell.left();
    if (cell.align() == layout::Align::Right)
        left_in += cell.width() - text_width;
    else if (cell.align() == layout::Align::Center)
        left_in += (cell.width() - text_width) / 2;
    double const start_pt = 72 * left_in;

    // Without style runs the whole text is drawn in one go, and the returned width gives the
    // underline its end.
    if (!cell.styles || cell.styles->empty()) {
        double drawn = canvas.text(std::move(cleaned), top_in, left_in, fonts.regular);
        if (cell.underline())
            canvas.underline(top_in, start_pt, start_pt + drawn);
        return;
    }
    // Runs are in UTF-16 code units of the line's own text, so the text is cut before it is cleaned.
    std::size_t const length = text::utf16_length(cell.text);
    // Cuts the text at each run's start and end, so the style is constant within a piece. Runs 2-5
    // and 4-8 in a text of length 10 give the cuts 0, 2, 4, 5, 8, 10 and so five pieces.
    std::vector<std::size_t> cuts { 0, length };
    for (auto const& run : *cell.styles) {
        // A run reaching past the text is held to its end, so no cut lies outside it.
        cuts.push_back(std::min(run.start, length));
        cuts.push_back(std::min(run.end, length));
    }
    std::sort(cuts.begin(), cuts.end());
    // unique() drops only neighbouring equals, hence the sort before it. Without repeated cuts no
    // piece is empty.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    double x_pt = start_pt;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        // Plain unless a run covers the piece. Where runs overlap, the later one replaces the
        // earlier style as a whole: in the example above, piece 4-5 takes only the second run's
        // style.
        script::StyleRun style;
        for (auto const& run : *cell.styles) {
            if (run.start <= cuts[i] && cuts[i] < run.end)
                style = run;
        }
        std::string piece = canvas.clean(text::utf16_slice(cell.text, cuts[i], cuts[i + 1]));
        double drawn = canvas.text(std::move(piece), top_in, x_pt / 72, fonts.face(style.bold, style.italic));
        // Left out when the whole line is underlined, or the rule would be drawn twice.
        if (style.underline && !cell.underline())
            canvas.underline(top_in, x_pt, x_pt + drawn);
        // The next piece starts where this one ended, by the width of the face it was drawn in.
        x_pt += drawn;
    }
    if (cell.underline())
        canvas.underline(top_in, start_pt, x_pt);
}

bool carries_revision(LineCell const& cell)
{
    return cell.block && cell.block->revision;
}

// The label ends one inch short of the right edge and the revision header starts 1.5 inches in,
// both half an inch down. Script rows follow from the top margin.
void draw_page(PageCanvas& canvas, layout::Page const& page)
{
    layout::PageGeometry const& geometry = canvas.geometry();
    ScriptFonts const& fonts = canvas.fonts();
    double const page_width_in = geometry.width_in;
    if (!page.label.empty())
        canvas.text_ending_at(canvas.clean(page.label), 0.5, page_width_in - 1, fonts.regular);
    if (page.revision_header)
        canvas.text(canvas.clean(*page.revision_header), 0.5, 1.5, fonts.regular);

    for (std::size_t row = 0; row < page.lines.size(); ++row) {
        Line const& line = page.lines[row];
        // With a one-inch margin and six lines to the inch, row 3 starts at 1 + 3 / 6 = 1.5
        // inches.
        double const top_in = geometry.margin_top + double(row) * canvas.row_in();
        draw_cell(canvas, line, top_in);
        if (line.right)
            draw_cell(canvas, *line.right, top_in);
        // One asterisk per row, even when both columns carry a revision.
        if (carries_revision(line) || (line.right && carries_revision(*line.right)))
            canvas.text("*", top_in, page_width_in - 0.75, fonts.regular);
        // The number goes by the heading's first row on the page: again on the next page when the
        // heading carries over, but once for a heading that wraps.
        bool const first_heading_row = line.kind == layout::LineKind::Text && line.block
            && line.block->type == script::BlockType::SceneHeading && line.block->scene_number
            && !(row > 0 && page.lines[row - 1].block == line.block);
        // The number stands on both sides of the heading, in the left margin and near the right
        // edge.
        if (first_heading_row) {
            std::string number = canvas.clean(*line.block->scene_number);
            canvas.text(number, top_in, line.left() - 0.75, fonts.regular);
            canvas.text(std::move(number), top_in, page_width_in - 1.1, fonts.regular);
        }
    }
}

// Which blocks lie in a chosen scene: every block belongs to the nearest heading before it.
std::vector<bool> blocks_inside(script::Document const& document, Sides const& sides)
{
    std::vector<bool> inside(document.blocks.size(), false);
    // Blocks before the first heading belong to no scene and stay outside.
    bool in_chosen = false;
    for (std::size_t i = 0; i < document.blocks.size(); ++i) {
        // Switched at the heading itself, so a chosen scene includes its own heading.
        if (document.blocks[i]->type == script::BlockType::SceneHeading)
            in_chosen = sides.scene_ids.count(document.blocks[i]->id) > 0;
        inside[i] = in_chosen;
    }
    return inside;
}

// Per row: inside a chosen scene or not. A row without a block (blank, "(MORE)", the continued
// cue) goes with the row above; the rows before the page's first block are outside.
std::vector<bool> rows_inside(layout::Page const& page, std::vector<bool> const& inside)
{
    std::vector<bool> rows(page.lines.size(), false);
    bool state = false;
    for (std::size_t row = 0; row < page.lines.size(); ++row) {
        Line const& line = page.lines[row];
        // The left cell decides when it has a block; the right one is asked only when the left has
        // none.
        LineCell const* with_block = line.block ? &line : (line.right && line.right->block ? &*line.right : nullptr);
        // The index is checked against the list first; a block beyond it counts as outside.
        if (with_block)
            state = with_block->block_index < inside.size() && inside[with_block->block_index];
        rows[row] = state;
    }
    return rows;
}

bool any_inside(std::vector<bool> const& rows)
{
    return std::find(rows.begin(), rows.end(), true) != rows.end();
}

// Covers each unbroken stretch of outside rows with one crossed box: rows out, out, in, in, out
// give a box over the first two and another over the last.
void draw_masks(PageCanvas& canvas, std::vector<bool> const& rows)
{
    layout::PageGeometry const& geometry = canvas.geometry();
    double const left = 72 * mask_left_in;
    double const right = 72 * (geometry.width_in - mask_right_margin_in);
    std::size_t row = 0;
    while (row < rows.size()) {
        if (rows[row]) {
            ++row;
            continue;
        }
        // Ends one past the last outside row, so the box reaches that row's lower edge.
        std::size_t end = row;
        while (end < rows.size() && !rows[end])
            ++end;
        // Points count up from the bottom of the page, so top is the larger number and the box's
        // height is positive.
        double const top = canvas.y(geometry.margin_top + double(row) * canvas.row_in());
        double const bottom = canvas.y(geometry.margin_top + double(end) * canvas.row_in());
        pdf::Rectangle box { left, bottom, right - left, top - bottom };
        // The white is only partly opaque, so the text beneath still shows through.
        pdf::ShapeStyle veil;
        veil.fill = pdf::white;
        veil.fill_opacity = 0.55;
        veil.stroke = mask_grey;
        veil.stroke_width = 0.8;
        canvas.add(BoxMark { box, std::move(veil) });
        pdf::LineStyle cross;
        cross.width = 0.8;
        cross.colour = mask_grey;
        // The diagonals are added after the box, so the veil doesn't pale them.
        canvas.add(RuleMark { { left, top }, { right, bottom }, cross });
        canvas.add(RuleMark { { left, bottom }, { right, top }, std::move(cross) });
        row = end;
    }
}

// Bold, grey and faint, rising along the page's diagonal with the middle of its baseline at the
// centre of the page.
void draw_watermark(PageCanvas& canvas, std::string const& watermark)
{
    std::string text = canvas.clean(watermark);
    pdf::StandardFont const face = canvas.fonts().bold;
    double constexpr size = 48;
    pdf::PageSize const page { 72 * canvas.geometry().width_in, 72 * canvas.geometry().height_in };
    // The angle from the bottom left corner to the top right one: about 52 degrees on a page of
    // 612 by 792 points.
    double const angle = std::atan2(page.height, page.width);
    double const half_width = pdf::text_width(face, size, text) / 2;
    // Text is drawn from its start, so the start lies half the text's width back from the centre
    // along the slanted baseline.
    pdf::Point start { page.width / 2 - half_width * std::cos(angle), page.height / 2 - half_width * std::sin(angle) };
    canvas.add(TextMark { std::move(text), start,
        { .font = face, .size = size, .colour = pdf::Colour::grey(0.6), .opacity = 0.25,
            .rotation_degrees = angle * 180 / std::numbers::pi } });
}

std::string joined_authors(script::TitlePage const& title_page)
{
    std::string authors;
    if (title_page.authors) {
        for (auto const& author : *title_page.authors)
            authors += (authors.empty() ? "" : ", ") + author;
    }
    return authors;
}

void draw_mark(pdf::Page& page, Mark const& mark)
{
    if (auto const* text = std::get_if<TextMark>(&mark))
        page.draw_text(text->text, text->start, text->style);
    else if (auto const* rule = std::get_if<RuleMark>(&mark))
        page.draw_line(rule->from, rule->to, rule->style);
    else if (auto const* box = std::get_if<BoxMark>(&mark))
        page.draw_rectangle(box->rectangle, box->style);
}

}

// The pagination must belong to this same document, since its block indexes are looked up in the
// document's list of blocks.
ScriptPdfPlan plan_script_pdf(script::Document const& document, layout::Pagination const& pagination,
    ScriptPdfOptions const& options)
{
    layout::PageGeometry const& geometry = layout::format_metrics(document.format).page;
    ScriptFonts const fonts = ScriptFonts::of(geometry);
    pdf::PageSize const size { 72 * geometry.width_in, 72 * geometry.height_in };

    ScriptPdfPlan plan;
    plan.info = pdf::program_document_info(document.title_page.title.value_or(""), joined_authors(document.title_page));
    // Sides and revised pages go out without a title page.
    if (options.pages == PdfPages::All && !options.sides) {
        if (auto title_page = detail::plan_title_page(document, geometry, fonts))
            plan.pages.push_back(std::move(*title_page));
    }

    auto const latest = latest_revision_colour(document);
    std::vector<bool> const inside = options.sides ? blocks_inside(document, *options.sides) : std::vector<bool> {};
    for (layout::Page const& page : pagination.pages) {
        // With no revision at all every page is passed over, which leads to the message page
        // below.
        if (options.pages == PdfPages::Revised && (!latest || page.revision != latest))
            continue;
        std::vector<bool> rows;
        if (options.sides) {
            rows = rows_inside(page, inside);
            // A page with no row from a chosen scene is left out altogether rather than masked
            // from top to bottom.
            if (!any_inside(rows))
                continue;
        }
        plan.pages.push_back({ size, {} });
        // The canvas keeps a reference to the page just added, so it is made after the push and
        // lasts for this round only.
        PageCanvas canvas(geometry, fonts, plan.pages.back());
        draw_page(canvas, page);
        if (options.sides) {
            draw_masks(canvas, rows);
            // Moves up to 0.3 inches when the revision header already stands at 0.5.
            canvas.text(canvas.clean(options.sides->header), page.revision_header ? 0.3 : 0.5, 1.5, fonts.bold);
        }
        if (!options.watermark.empty())
            draw_watermark(canvas, options.watermark);
    }

    // There is no plan without pages: when nothing was chosen, one page carries a message instead.
    // This also covers sides whose scenes are on none of the pages.
    if (plan.pages.empty()) {
        plan.pages.push_back({ size, {} });
        PageCanvas canvas(geometry, fonts, plan.pages.back());
        canvas.text(std::string(script_pdf_messages::no_pages_in_revision), geometry.margin_top, 1.5, fonts.regular);
    }
    return plan;
}

Bytes write_planned_pdf(ScriptPdfPlan const& plan, Environment& environment)
{
    pdf::Document pdf;
    pdf.set_info(plan.info);
    for (PlannedPage const& planned : plan.pages) {
        pdf::Page& page = pdf.add_page(planned.size);
        for (Mark const& mark : planned.marks)
            draw_mark(page, mark);
    }
    return pdf.to_bytes(environment);
}

// A pagination passed in is used as it is; otherwise one is made here. The document must not be
// null, as it is dereferenced either way.
Bytes write_script_pdf(script::DocumentPtr const& document, ScriptPdfOptions const& options, Environment& environment,
    layout::Pagination const* pagination)
{
    if (pagination)
        return write_planned_pdf(plan_script_pdf(*document, *pagination, options), environment);
    layout::Pagination const own = layout::paginate(document);
    return write_planned_pdf(plan_script_pdf(*document, own, options), environment);
}

std::string script_pdf_file_name(script::Document const& document, PdfPages pages)
{
    std::string title = project::download_name(document.title_page.title.value_or(""), "script");
    auto const latest = latest_revision_colour(document);
    // Asking for revised pages of a script without revisions gives the plain title as the name.
    if (pages == PdfPages::Revised && latest)
        return title + " - " + std::string(script::revision_colour(*latest).name) + " pages.pdf";
    return title + ".pdf";
}

}
