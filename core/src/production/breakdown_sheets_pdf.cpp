/*
 * Draws breakdown sheets as a PDF, with a sheet for each wanted scene that starts on a page of its
 * own. breakdown_sheets_pdf() sets up the document, the report layout and one SheetWriter, then
 * calls write() scene by scene in script order. write() draws the header fields, flags, synopsis
 * and notes from the top down, then lets the category boxes from boxes() flow through two columns
 * and onto further pages. Drawing goes to the layout's current page, so whatever belongs on the
 * first page has to be drawn before the boxes start to flow. Heights are measured from the bottom
 * of the page, so moving down means subtracting.
 */
#include "production/breakdown_support.h"
#include "production/report_support.h"

#include <quillane/layout/page_numbers.h>
#include <quillane/pdf/report_layout.h>
#include <quillane/production/reports.h>
#include <quillane/text/collation.h>
#include <quillane/text/letter_case.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

namespace quillane::production {

namespace {

using detail::field;
using pdf::Colour;
using pdf::StandardFont;

constexpr double margin = 36;
constexpr Colour dark = Colour::grey(0.12);
constexpr Colour grey = Colour::grey(0.42);
constexpr Colour rules = Colour::grey(0.78);
constexpr Colour brown = Colour::rgb(0.55, 0.36, 0.10);
// The page width of 612 less two margins of 36 and a gap of 12 between the columns leaves 528, so
// a column is 264 wide. The 72 and the 12 are written out, so a change to the margin or to the gap
// used in write() must be made here as well.
constexpr double column_width = (612.0 - 72 - 12) / 2;
constexpr double line_step = 11;
constexpr double box_gap = 8;
// The lowest point a box may reach on a page without notes. It keeps the boxes clear of the sheet
// number, which is drawn at height 22.
constexpr double bottom_room = 56;

Colour colour_of(detail::Tint tint)
{
    return Colour::rgb(tint.red, tint.green, tint.blue);
}

// One printed line of a category box: a tag's name line or one of its note's lines.
struct BoxLine {
    std::string text;
    bool note = false;
};

struct Box {
    EffectiveCategory category;
    std::vector<BoxLine> lines;
};

// Rounds to whole seconds before splitting into minutes, so 59.6 gives "1:00" and not "0:60". The
// seconds are padded to two digits: 125.4 gives "2:05".
std::string length_text(double seconds)
{
    long long const whole = std::llround(seconds);
    std::string rest = std::to_string(whole % 60);
    return std::to_string(whole / 60) + ":" + (rest.size() == 1 ? "0" + rest : rest);
}

// Keeps references to the layout and the scenes, so both must outlive it. Between calls of write()
// it holds no drawing position of its own.
class SheetWriter {
public:
    SheetWriter(pdf::ReportLayout& report, detail::ReportScenes const& scenes, std::string title)
        : m_report(report)
        , m_scenes(scenes)
        , m_title(std::move(title))
    {
    }

    void write(std::size_t position);

private:
    // Asks the layout each time, because new_page() changes which page is current. A page
    // reference kept across next_column() could mean the wrong page.
    pdf::Page& page() { return m_report.page(); }
    double page_height() const { return m_report.style().page.height; }
    double right() const { return m_report.style().page.width - margin; }

    void field_at(std::string_view label, std::string_view value, double x, double width, double y);
    std::vector<Box> boxes(std::size_t position) const;
    void draw_box(Box const& box, std::size_t first, std::size_t count, double x, double top);

    pdf::ReportLayout& m_report;
    detail::ReportScenes const& m_scenes;
    std::string m_title;
};

// Draws a small label with its value 12 below. The value gets a single line: only the first
// wrapped line is used, then fitted to the width less 6, which keeps it off the next field. An
// empty value prints as "-", so the row keeps its shape.
void SheetWriter::field_at(std::string_view label, std::string_view value, double x, double width, double y)
{
    page().draw_text(text::to_upper(label), { x, y + 12 }, { .font = StandardFont::HelveticaBold, .size = 6.5, .colour = grey });
    std::string shown(value.empty() ? "-" : value);
    auto lines = pdf::wrap_text(shown, StandardFont::HelveticaBold, 10, width - 6);
    shown = pdf::fit_text(lines.empty() ? shown : lines.front(), StandardFont::HelveticaBold, 10, width - 6);
    page().draw_text(shown, { x, y }, { .font = StandardFont::HelveticaBold, .size = 10, .colour = dark });
}

std::vector<Box> SheetWriter::boxes(std::size_t position) const
{
    std::unordered_map<std::string_view, std::vector<OrderedJson const*>> by_category;
    for (auto const* tag : m_scenes.tags(position))
        by_category[field(*tag, "category")].push_back(tag);
    // Cast numbers are text, so they are parsed to put 2 before 10. The whole text must be a
    // number: "12" sorts as 12, while "12A" or a missing number sorts as 999, behind the lower
    // numbers.
    auto cast_order = [&](OrderedJson const& tag) {
        auto number = m_scenes.cast_number(field(tag, "name"));
        if (!number)
            return 999.0;
        char* end = nullptr;
        double value = std::strtod(number->c_str(), &end);
        return end && *end == '\0' ? value : 999.0;
    };
    std::vector<Box> out;
    // The category list sets the order of the boxes. A category without tags in this scene gets no
    // box, and neither does a tag whose category is not in the list.
    for (auto const& category : m_scenes.categories()) {
        auto found = by_category.find(category.id);
        if (found == by_category.end())
            continue;
        auto tags = found->second;
        // Cast goes by number first and falls back to the name on a tie, which includes two
        // members who both sort as 999. Other categories go by name alone. The sort is stable, so
        // tags with equal names keep their order.
        std::stable_sort(tags.begin(), tags.end(), [&](OrderedJson const* a, OrderedJson const* b) {
            if (category.id == "cast") {
                double na = cast_order(*a), nb = cast_order(*b);
                if (na != nb)
                    return na < nb;
            }
            return text::name_less(field(*a, "name"), field(*b, "name"));
        });
        Box box { category, {} };
        for (auto const* tag : tags) {
            std::string line = m_scenes.tag_label(*tag);
            if (tag->contains("quantity"))
                line += "  x" + std::to_string((*tag)["quantity"].get<std::int64_t>());
            // The wrap widths must match the indents in draw_box(). A name starts 7 in and may be
            // 250 wide, which leaves 7 on the right; a note starts 14 in and may be 242 wide,
            // which leaves 8.
            for (auto& wrapped : pdf::wrap_text(line, StandardFont::Helvetica, 9, column_width - 14))
                box.lines.push_back({ std::move(wrapped), false });
            if (auto const& note = field(*tag, "note"); !note.empty())
                for (auto& wrapped : pdf::wrap_text(note, StandardFont::Helvetica, 8, column_width - 22))
                    box.lines.push_back({ std::move(wrapped), true });
        }
        out.push_back(std::move(box));
    }
    return out;
}

// Draws count lines of the box starting at first, with top as the upper edge. The coloured heading
// is drawn on every call, so each part of a split box shows its category. The caller must make
// sure that first + count stays within the lines.
void SheetWriter::draw_box(Box const& box, std::size_t first, std::size_t count, double x, double top)
{
    // 18 for the heading, 11 per line and 6 below, so three lines give 57. write() uses the same
    // 18 and 6 to work out what fits and where the next box starts, so these numbers must change
    // together.
    double const height = 18 + line_step * double(count) + 6;
    pdf::ShapeStyle body;
    body.fill = colour_of(detail::tinted(box.category.color, 0.08));
    body.stroke = colour_of(detail::tinted(box.category.color, 0.5));
    body.stroke_width = 0.6;
    page().draw_rectangle({ x, top - height, column_width, height }, body);
    pdf::ShapeStyle band;
    band.fill = colour_of(detail::tinted(box.category.color, 0.85));
    page().draw_rectangle({ x, top - 15, column_width, 15 }, band);
    page().draw_text(pdf::fit_text(text::to_upper(box.category.label), StandardFont::HelveticaBold, 7.5, column_width - 12),
        { x + 6, top - 10.5 }, { .font = StandardFont::HelveticaBold, .size = 7.5, .colour = pdf::white });
    double y = top - 18 - 8.5;
    for (std::size_t i = first; i < first + count; ++i) {
        auto const& line = box.lines[i];
        if (line.note)
            page().draw_text(line.text, { x + 14, y }, { .size = 8, .colour = grey });
        else
            page().draw_text(line.text, { x + 7, y }, { .size = 9, .colour = dark });
        y -= line_step;
    }
}

void SheetWriter::write(std::size_t position)
{
    // The position must be a valid index into the scene list; it is not checked here.
    auto const& scene = m_scenes.scenes()[position];
    std::string const sheet_label
        = "Sheet " + std::to_string(position + 1) + " of " + std::to_string(m_scenes.scenes().size());
    auto draw_sheet_number = [&] {
        double width = pdf::text_width(StandardFont::Helvetica, 7, sheet_label);
        page().draw_text(sheet_label, { right() - width, 22 }, { .size = 7, .colour = grey });
    };

    m_report.new_page();
    double y = page_height() - margin;
    // The title gets 612 - 72 - 110 = 430, which leaves room for the words at the right end of the
    // same line.
    page().draw_text(pdf::fit_text(m_title, StandardFont::HelveticaBold, 13, 612 - 2 * margin - 110), { margin, y },
        { .font = StandardFont::HelveticaBold, .size = 13, .colour = dark });
    double badge = pdf::text_width(StandardFont::HelveticaBold, 9, "BREAKDOWN SHEET");
    page().draw_text("BREAKDOWN SHEET", { right() - badge, y }, { .font = StandardFont::HelveticaBold, .size = 9, .colour = grey });
    y -= 30;

    // Scenes with a time in seconds show that, the others their length in eighths. The field's
    // label below switches on the same condition.
    std::string const length = scene.seconds ? length_text(*scene.seconds) : layout::eighths_text(scene.eighths);
    field_at("Sheet", std::to_string(position + 1), 36, 70, y);
    field_at("Scene", m_scenes.number(position), 106, 70, y);
    field_at("Int / Ext", m_scenes.setting(position), 176, 90, y);
    field_at("Day / Night", m_scenes.time_of_day(position), 266, 80, y);
    field_at(scene.seconds ? "Length" : "Pages", length, 346, 90, y);
    field_at("Script day", m_scenes.breakdown_field(position, "scriptDay"), 436, 140, y);
    y -= 30;
    field_at("Set", m_scenes.set(position), 36, 300, y);
    field_at("Location", m_scenes.chosen_location(position), 346, 150, y);
    field_at("Shoot time", m_scenes.breakdown_field(position, "estimate"), 506, right() - 506, y);
    y -= 24;
    auto has = [&](char const* name) { return !m_scenes.breakdown_field(position, name).empty(); };
    // This row appears as soon as one of its five fields is filled, and the empty ones then show
    // "-". Without the row y is not lowered, so everything below moves up.
    if (has("unit") || has("sequence") || has("episode") || has("prep") || has("screenTime")) {
        field_at("Episode", m_scenes.breakdown_field(position, "episode"), 36, 70, y);
        field_at("Unit", m_scenes.breakdown_field(position, "unit"), 106, 90, y);
        field_at("Sequence", m_scenes.breakdown_field(position, "sequence"), 196, 150, y);
        field_at("Prep", m_scenes.breakdown_field(position, "prep"), 346, 80, y);
        field_at("Screen time", m_scenes.breakdown_field(position, "screenTime"), 436, 140, y);
        y -= 24;
    }
    auto flag_labels = m_scenes.flag_labels(position);
    if (!flag_labels.empty()) {
        std::string joined;
        for (auto const& label : flag_labels)
            joined += (joined.empty() ? "" : "  \xC2\xB7  ") + label;
        page().draw_text("FLAGS", { margin, y + 6 }, { .font = StandardFont::HelveticaBold, .size = 6.5, .colour = grey });
        page().draw_text(pdf::fit_text(joined, StandardFont::HelveticaBold, 9.5, right() - margin), { margin, y - 6 },
            { .font = StandardFont::HelveticaBold, .size = 9.5, .colour = brown });
        y -= 18;
    }
    page().draw_text("SYNOPSIS", { margin, y }, { .font = StandardFont::HelveticaBold, .size = 6.5, .colour = grey });
    y -= 12;
    std::string const& synopsis = m_scenes.breakdown_field(position, "synopsis");
    auto synopsis_lines = pdf::wrap_text(synopsis.empty() ? "-" : synopsis, StandardFont::Helvetica, 10, right() - margin);
    // At most four lines are printed and the rest is left out. y drops only for lines drawn, so
    // the rule below follows a short synopsis closely.
    for (std::size_t i = 0; i < synopsis_lines.size() && i < 4; ++i) {
        page().draw_text(synopsis_lines[i], { margin, y }, { .size = 10, .colour = dark });
        y -= 13;
    }
    pdf::LineStyle rule;
    rule.width = 0.6;
    rule.colour = rules;
    page().draw_line({ margin, y }, { right(), y }, rule);
    y -= 14;

    // The notes sit at the bottom of the scene's first page; the boxes stop above them.
    double first_page_floor = bottom_room;
    std::string const& notes = m_scenes.breakdown_field(position, "notes");
    if (!notes.empty()) {
        auto lines = pdf::wrap_text(notes, StandardFont::Helvetica, 9, right() - margin);
        if (lines.size() > 6)
            lines.resize(6);
        // The label's height grows with the number of lines, so the last line ends up at 48 in
        // each case: one line puts the label at 62, six put it at 122.
        double const label_y = 50 + 12 * double(lines.size());
        page().draw_text("NOTES", { margin, label_y }, { .font = StandardFont::HelveticaBold, .size = 6.5, .colour = grey });
        double line_y = label_y - 14;
        for (auto const& line : lines) {
            page().draw_text(line, { margin, line_y }, { .size = 9, .colour = dark });
            line_y -= 12;
        }
        // Raises the floor for the boxes to 12 above the label, which is 134 with six lines of
        // notes.
        first_page_floor = std::max(first_page_floor, label_y + 12);
    }
    draw_sheet_number();

    auto all = boxes(position);
    if (all.empty()) {
        page().draw_text("Nothing tagged in this scene yet.", { margin, y - 10 }, { .size = 10, .colour = grey });
        return;
    }
    double column_top = y;
    double floor = first_page_floor;
    int column = 0;
    double top = column_top;
    // Moves from the left column to the right one on the same page, or from the right column to
    // the left one of a new page. A new page needs its own heading and sheet number, and its floor
    // drops back to bottom_room because the notes are only on the first page.
    auto next_column = [&] {
        if (column == 0) {
            column = 1;
        } else {
            m_report.new_page();
            double const heading_y = page_height() - margin;
            page().draw_text(m_title + " \xC2\xB7 Scene " + m_scenes.number(position) + " continued", { margin, heading_y },
                { .font = StandardFont::HelveticaBold, .size = 9, .colour = grey });
            draw_sheet_number();
            column_top = heading_y - 20;
            floor = bottom_room;
            column = 0;
        }
        top = column_top;
    };
    for (auto const& box : all) {
        std::size_t done = 0;
        while (done < box.lines.size()) {
            std::size_t const left = box.lines.size() - done;
            // Counts the lines that fit between a height and the floor, after 24 for the heading
            // and the foot of the box. From 400 down to a floor of 56 there is room for 320, which
            // is 29 lines. The test against line_step also catches negative room, which must not
            // be cast to size_t.
            auto fitting = [&](double from) {
                double const room = from - floor - 24;
                return room < line_step ? std::size_t(0) : std::size_t(room / line_step);
            };
            std::size_t here = std::min(left, fitting(top));
            // A box that would fit whole in a fresh column moves there rather than being split.
            if (here < left && top != column_top && fitting(column_top) >= left)
                here = 0;
            // Retries the same box in the next column. The loop ends because a new page has room
            // for at least one line, which takes a page height of 147 or more: 56 above the
            // column, 56 below it, 24 for the box and 11 for the line.
            if (here == 0) {
                next_column();
                continue;
            }
            double const x = margin + (column == 1 ? column_width + 12 : 0);
            draw_box(box, done, here, x, top);
            done += here;
            // The height of the drawn part plus the gap, so three lines lower the top by 65. If
            // lines are left over this column is full, and the rest goes on in the next one.
            top -= 18 + line_step * double(here) + 6 + box_gap;
            if (done < box.lines.size())
                next_column();
        }
    }
}

}

// An empty title becomes "Untitled", as on the sheets themselves. With scene number 12 the name
// handed to report_file_name() is "Untitled breakdown sc 12", without one "Untitled breakdown
// sheets".
std::string breakdown_sheets_file_name(std::string_view title, std::optional<std::string_view> scene_number)
{
    std::string name(title.empty() ? "Untitled" : title);
    name += scene_number ? " breakdown sc " + std::string(*scene_number) : std::string(" breakdown sheets");
    return pdf::report_file_name(name);
}

Bytes breakdown_sheets_pdf(SceneList const& scenes, OrderedJson const& production, std::string_view title,
    std::optional<std::vector<std::string>> const& scene_ids, Environment& environment)
{
    std::string const shown_title(title.empty() ? "Untitled" : title);
    detail::ReportScenes report_scenes(production, scenes);
    pdf::Document document;
    document.set_info(pdf::program_document_info(shown_title + " breakdown sheets"));
    pdf::ReportStyle style;
    style.margin = margin;
    style.text = dark;
    style.secondary = grey;
    style.rule = rules;
    // write() opens a page itself before it draws, so the layout is told to leave the first page
    // until later.
    pdf::ReportLayout report(document, style, pdf::FirstPage::Later);
    SheetWriter writer(report, report_scenes, shown_title);
    // Holds views into the strings of scene_ids, which the caller keeps alive during the call.
    std::unordered_set<std::string_view> wanted;
    if (scene_ids)
        wanted.insert(scene_ids->begin(), scene_ids->end());
    // Goes through the script rather than the requested ids, so sheets come out in script order, a
    // repeated id gives one sheet and an unknown id gives none. No list at all means every scene,
    // while an empty list means none. The position stays that of the whole script: the twelfth of
    // 40 scenes reads "Sheet 12 of 40" even when printed alone.
    for (std::size_t position = 0; position < scenes.size(); ++position) {
        if (scene_ids && !wanted.contains(scenes[position].id))
            continue;
        writer.write(position);
    }
    // With no sheet drawn the document gets its one empty page.
    return document.to_bytes(environment);
}

}
