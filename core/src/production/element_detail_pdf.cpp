/*
 * Builds a PDF that lists the elements of a breakdown under a coloured band per category, and the
 * file name for it. Entries come from the catalogue in its sorted order; for each one the text
 * lines are composed and wrapped before its text is drawn, because their count decides how much
 * room to ask for. Pictures are decoded once per distinct source and shared through a map that
 * lives for the whole run. Links between elements are also turned round up front, so an entry can
 * name the elements that bring it along.
 */
#include "production/breakdown_support.h"
#include "production/report_support.h"

#include <quillane/layout/page_numbers.h>
#include <quillane/pdf/report_layout.h>
#include <quillane/pdf/text_encoding.h>
#include <quillane/production/flags.h>
#include <quillane/production/reports.h>
#include <quillane/text/base64.h>
#include <quillane/text/letter_case.h>

#include <cmath>
#include <unordered_map>

namespace quillane::production {

namespace {

using detail::field;
using pdf::Colour;
using pdf::StandardFont;

constexpr double margin = 36;
constexpr Colour dark = Colour::grey(0.12);
constexpr Colour grey = Colour::grey(0.42);
constexpr Colour light = Colour::grey(0.78);
constexpr std::string_view sep = "   \xC2\xB7   ";

std::string joined(std::vector<std::string> const& parts, std::string_view separator)
{
    std::string out;
    for (auto const& part : parts)
        out += (out.empty() ? "" : std::string(separator)) + part;
    return out;
}

// "1,250.5": United States grouping, at most two decimals, no currency sign.
std::string grouped_cost(double value)
{
    std::string plain = detail::plain_number(value);
    std::size_t const point = plain.find('.');
    std::string whole = plain.substr(0, point);
    std::string const fraction = point == std::string::npos ? "" : plain.substr(point);
    // The sign is taken off before grouping, since it would count as a digit: "-250" would
    // otherwise become "-,250".
    bool const negative = !whole.empty() && whole[0] == '-';
    if (negative)
        whole.erase(0, 1);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: in "1250" that is at i = 1,
        // with 3 left. The test on i keeps a comma from leading "250".
        if (i && (whole.size() - i) % 3 == 0)
            grouped += ',';
        grouped += whole[i];
    }
    return (negative ? "-" : "") + grouped + fraction;
}

struct Picture {
    pdf::ImageId id;
    int width = 0;
    int height = 0;
};

// The element's first picture when it is a PNG or JPEG that can be placed, added to the document once
// however many elements share it; nothing otherwise.
std::optional<Picture> first_picture(OrderedJson const& record, pdf::Document& document, Environment& environment,
    std::unordered_map<std::string_view, std::optional<Picture>>& placed)
{
    auto images = record.find("images");
    if (images == record.end() || !images->is_array() || images->empty())
        return std::nullopt;
    std::string_view src = field((*images)[0], "src");
    // The map's keys are views, not copies, so the text they view must outlive the map. A known
    // source returns its earlier answer, even when that answer was that no picture can be placed.
    if (auto known = placed.find(src); known != placed.end())
        return known->second;
    // The empty slot goes in before decoding, so each early return below leaves a remembered
    // failure and the same bad data is not decoded again for another element.
    std::optional<Picture>& slot = placed[src];
    bool const png = src.starts_with("data:image/png;base64,");
    bool const jpeg = src.starts_with("data:image/jpeg;base64,");
    if (!png && !jpeg)
        return std::nullopt;
    // Both accepted prefixes end in their only comma, so the first comma marks where the base64
    // data starts.
    auto bytes = text::decode_base64(src.substr(src.find(',') + 1));
    if (!bytes)
        return std::nullopt;
    auto image = png ? pdf::Image::from_png(*bytes, environment) : pdf::Image::from_jpeg(*bytes);
    if (auto* good = std::get_if<pdf::Image>(&image)) {
        int const width = good->width(), height = good->height();
        slot = Picture { document.add_image(std::move(*good)), width, height };
    }
    return slot;
}

// Composes the unwrapped text that goes under an entry's name; the caller wraps it. Short facts
// share one line with a dot between them, and longer matters get a line each. goes_with is looked
// up by element key and holds the names of the elements that link to this one.
std::vector<std::string> entry_lines(CatalogueEntry const& entry, detail::ReportScenes const& scenes,
    std::unordered_map<std::string, std::vector<std::string>> const& goes_with)
{
    // Stands in when the entry has tags but no record, and must live as long as the reference
    // below.
    OrderedJson const empty = OrderedJson::object();
    OrderedJson const& record = entry.record ? *entry.record : empty;
    std::vector<std::string> out;
    std::vector<std::string> facts;
    if (auto const& status = field(record, "status"); !status.empty())
        facts.push_back("Status: " + status);
    if (record.contains("cost") && record["cost"].is_number())
        facts.push_back("Cost: " + grouped_cost(record["cost"].get<double>()));
    if (auto const& vendor = field(record, "vendor"); !vendor.empty())
        facts.push_back("Vendor: " + vendor);
    if (!entry.scenes.empty())
        facts.push_back(std::to_string(entry.scenes.size()) + (entry.scenes.size() == 1 ? " scene, " : " scenes, ")
            + layout::eighths_text(entry.eighths) + " pages");
    if (entry.quantity)
        facts.push_back("Up to " + std::to_string(*entry.quantity) + " in a scene");
    if (!facts.empty())
        out.push_back(joined(facts, sep));
    if (record.contains("aliases")) {
        std::vector<std::string> aliases;
        for (auto const& alias : record["aliases"])
            aliases.push_back(alias.get<std::string>());
        out.push_back("Also called: " + joined(aliases, ", "));
    }
    if (auto const& description = field(record, "description"); !description.empty())
        out.push_back(description);
    if (auto const& notes = field(record, "notes"); !notes.empty())
        out.push_back("Notes: " + notes);
    if (record.contains("links") && !record["links"].empty()) {
        std::vector<std::string> names;
        for (auto const& link : record["links"])
            names.push_back(field(link, "name"));
        out.push_back("Comes with: " + joined(names, ", "));
    }
    if (auto found = goes_with.find(element_key(entry.category, entry.name)); found != goes_with.end())
        out.push_back("Goes with: " + joined(found->second, ", "));
    if (record.contains("flags")) {
        // Labels follow the order of the element's own flags. An id absent from the known flags
        // adds nothing, and when none is known the line is left out.
        std::vector<std::string> labels;
        for (auto const& flag : record["flags"])
            for (auto const& known : flags())
                if (known.id == flag.get<std::string>())
                    labels.emplace_back(known.label);
        if (!labels.empty())
            out.push_back("Flags: " + joined(labels, ", "));
    }
    if (!entry.scenes.empty()) {
        std::vector<std::string> listed;
        std::string const key = element_key(entry.category, entry.name);
        for (std::size_t position : entry.scenes) {
            std::string item = scenes.number(position);
            // Only the first matching tag in a scene supplies its details. Scene 12 with a
            // quantity of 3 and the note "wet" is listed as "12 (x3, wet)"; with neither it is
            // just "12".
            for (auto const* tag : scenes.tags(position)) {
                if (element_key(field(*tag, "category"), field(*tag, "name")) != key)
                    continue;
                std::vector<std::string> details;
                if (tag->contains("quantity"))
                    details.push_back("x" + std::to_string((*tag)["quantity"].get<std::int64_t>()));
                if (auto const& note = field(*tag, "note"); !note.empty())
                    details.push_back(note);
                if (!details.empty())
                    item += " (" + joined(details, ", ") + ")";
                break;
            }
            listed.push_back(std::move(item));
        }
        out.push_back("Scenes: " + joined(listed, ", "));
    }
    return out;
}

}

std::string element_detail_file_name(OrderedJson const& production, std::string_view title,
    std::optional<std::string_view> category)
{
    // Title "Harbour" and a category labelled "Props" give "Harbour props element detail"; without
    // a category the middle part is left out.
    std::string name(title.empty() ? "Untitled" : title);
    name += " ";
    if (category)
        name += text::to_lower(category_label(production, *category)) + " ";
    return pdf::report_file_name(name + "element detail");
}

Bytes element_detail_pdf(SceneList const& scenes, OrderedJson const& production, std::string_view title,
    std::optional<std::string_view> category, Environment& environment)
{
    std::string const shown_title(title.empty() ? "Untitled" : title);
    detail::ReportScenes report_scenes(production, scenes);
    pdf::Document document;
    document.set_info(pdf::program_document_info(shown_title + " element detail"));
    pdf::ReportStyle style;
    style.margin = margin;
    style.text = dark;
    style.secondary = grey;
    style.rule = light;
    pdf::ReportLayout report(document, style, pdf::FirstPage::Later);
    // The callback is set before the first page is begun and keeps references, so shown_title must
    // outlive the report. The title is cut to leave 100 units for the label at the right.
    report.set_page_header([&](pdf::ReportLayout& layout) {
        layout.text(pdf::fit_text(shown_title, StandardFont::HelveticaBold, 13, layout.text_width() - 100), 0,
            { .font = StandardFont::HelveticaBold, .size = 13, .colour = dark });
        layout.text_right("ELEMENT DETAIL", 0, { .font = StandardFont::HelveticaBold, .size = 9, .colour = grey });
        layout.move_down(28);
    });
    report.new_page();

    std::vector<CatalogueEntry> entries;
    for (auto& entry : catalogue(production, scenes, category))
        if (!entry.scenes.empty() || entry.record)
            entries.push_back(std::move(entry));
    if (entries.empty()) {
        report.text("Nothing in the breakdown yet.", 0, { .size = 10, .colour = grey });
        return document.to_bytes(environment);
    }
    // Turns the links round: if a camera links to a lens, the lens is given the camera's name.
    // Elements of all categories are read, not just the requested one, so links from elsewhere
    // still show.
    std::unordered_map<std::string, std::vector<std::string>> goes_with;
    for (auto const& element : detail::list(production, "elements"))
        if (element.contains("links"))
            for (auto const& link : element["links"])
                goes_with[element_key(field(link, "category"), field(link, "name"))].push_back(field(element, "name"));

    // Caps a single request for room, so a very tall entry does not ask for more than this at
    // once; its lines then ask for room one by one.
    double const page_room = style.page.height - 112;
    std::unordered_map<std::string_view, std::optional<Picture>> placed;
    std::string previous_category;
    // Makes the first entry draw its band even when its category is an empty string, which would
    // equal previous_category.
    bool first = true;
    for (auto const& entry : entries) {
        if (first || entry.category != previous_category) {
            auto const shown = category_or_fallback(report_scenes.categories(), entry.category);
            report.need(60);
            auto tint = detail::tinted(shown.color, 0.85);
            pdf::ShapeStyle band;
            band.fill = Colour::rgb(tint.red, tint.green, tint.blue);
            report.page().draw_rectangle({ report.left(), report.y() - 16, report.text_width(), 16 }, band);
            report.page().draw_text(pdf::fit_text(text::to_upper(shown.label), StandardFont::HelveticaBold, 8, report.text_width() - 12),
                { report.left() + 6, report.y() - 11 }, { .font = StandardFont::HelveticaBold, .size = 8, .colour = pdf::white });
            report.move_down(26);
            previous_category = entry.category;
            first = false;
        }
        std::optional<Picture> picture
            = entry.record ? first_picture(*entry.record, document, environment, placed) : std::nullopt;
        // The 110 taken off for a picture is its greatest width, 100, plus a gap of 10; the 8 is
        // the indent of the lines.
        double const text_width = report.text_width() - 8 - (picture ? 110 : 0);
        std::vector<std::string> lines;
        for (auto const& line : entry_lines(entry, report_scenes, goes_with))
            for (auto& wrapped : pdf::wrap_text(line, StandardFont::Helvetica, 8.5, text_width))
                lines.push_back(std::move(wrapped));
        // Three lines need 18 + 33 = 51; with a picture beside them the height is at least 104.
        double height = 18 + 11 * double(lines.size());
        if (picture)
            height = std::max(height, 104.0);
        report.need(std::min(height + 8, page_room));

        double const entry_top = report.y() + 11;
        std::string name = entry.number ? *entry.number + ". " + entry.name : entry.name;
        report.text(pdf::fit_text(name, StandardFont::HelveticaBold, 11, text_width), 0,
            { .font = StandardFont::HelveticaBold, .size = 11, .colour = dark });
        double picture_bottom = report.y();
        // Remembered because the lines below may run on to another page, where picture_bottom
        // would be a height on the wrong page.
        pdf::Page* picture_page = &report.page();
        if (picture) {
            // Fits the picture into 100 by 96 without changing its shape: 400 by 300 scales by
            // 0.25 to 100 by 75. Small pictures are enlarged: 50 by 50 becomes 96 by 96.
            double const scale = std::min(100.0 / picture->width, 96.0 / picture->height);
            double const width = picture->width * scale;
            double const height_drawn = picture->height * scale;
            double const top = entry_top + 4;
            report.page().draw_image(picture->id, { report.right() - width, top - height_drawn, width, height_drawn });
            picture_bottom = top - height_drawn - 4;
        }
        report.move_down(15);
        for (auto const& line : lines) {
            report.need(10);
            if (!line.empty())
                report.text(line, 8, { .size = 8.5, .colour = dark });
            report.move_down(11);
        }
        // The entry continues below its picture when the picture reaches lower than its text.
        if (&report.page() == picture_page && picture_bottom < report.y())
            report.move_down(report.y() - picture_bottom);
        pdf::LineStyle rule;
        rule.width = 0.4;
        rule.colour = light;
        report.page().draw_line({ report.left(), report.y() + 4 }, { report.right(), report.y() + 4 }, rule);
        report.move_down(10);
    }
    return document.to_bytes(environment);
}

}
