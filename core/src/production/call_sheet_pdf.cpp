/*
 * Draws a shoot day's call sheet as a PDF, names that file, and picks out the scenes for the day's
 * sides. call_sheet_pdf indexes the production's locations and contacts by id, then hands one
 * ReportLayout to the draw functions in turn, so the order of those calls is the order on paper.
 * The sheet refers to records by id, and an id that resolves to nothing is passed over without an
 * error. The indexes hold views and pointers into the production, so it must stay unchanged until
 * drawing ends. day_sides stands apart from the PDF and works from the schedule and the scene
 * list.
 */
#include <quillane/layout/page_numbers.h>
#include <quillane/pdf/report_layout.h>
#include <quillane/production/call_sheet.h>
#include <quillane/production/call_sheet_pdf.h>
#include <quillane/text/letter_case.h>
#include <quillane/text/whitespace.h>

#include <unordered_map>
#include <unordered_set>

namespace quillane::production {

namespace {

using pdf::ReportCell;
using pdf::StandardFont;
using pdf::TextStyle;

constexpr pdf::Colour hospital_red = pdf::Colour::rgb(0.6, 0.15, 0.15);
// Carries its own spaces, so the parts of the subtitle are joined without adding more.
constexpr std::string_view dot = " \xC2\xB7 ";

// A missing field and one that isn't a string both come back empty, so callers need one test, for
// emptiness, before they leave a line out.
std::string text_field(OrderedJson const& record, char const* name)
{
    auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Keys are views of the id strings inside the list and values point at its records, so the list
// must outlive the index and not be changed meanwhile. When two records share an id, emplace keeps
// the first. Each record needs a string under "id".
template<typename Index>
Index index_by_id(OrderedJson const& list)
{
    Index out;
    for (auto const& record : list)
        out.emplace(record["id"].get_ref<std::string const&>(), &record);
    return out;
}

using ById = std::unordered_map<std::string_view, OrderedJson const*>;

// Sets two pairs of left and right text on shared lines: the title with the "GENERAL CALL" label,
// then the subtitle with the call time. The cursor moves down only after both halves of a pair are
// drawn, since moving between them would break the alignment.
void draw_heading(pdf::ReportLayout& report, OrderedJson const& sheet, ScheduledDay const& day, std::size_t total_days,
    std::string_view title)
{
    auto const& style = report.style();
    report.text(title.empty() ? "Untitled" : title, 0, { .font = StandardFont::HelveticaBold, .size = 16, .colour = style.text });
    report.text_right("GENERAL CALL", 4, { .font = StandardFont::HelveticaBold, .size = 8, .colour = style.secondary });
    report.move_down(20);
    // A day labelled "Day 3" out of 12 reads "Call sheet", the separator, then "Day 3 of 12". The
    // date follows after a second separator when the day has one.
    std::string subtitle = "Call sheet" + std::string(dot) + day.label + " of " + std::to_string(total_days);
    if (day.date)
        subtitle += std::string(dot) + *day.date;
    report.text(subtitle, 0, { .size = 10, .colour = style.secondary });
    report.text_right(text_field(sheet, "generalCall"), -2,
        { .font = StandardFont::HelveticaBold, .size = 20, .colour = style.text });
    report.move_down(18);
    std::string sky;
    // Puts three spaces before a part unless it is the first, so absent fields leave no stray gap:
    // sunrise and sunset without weather still start at the left edge.
    auto add = [&](std::string part) {
        if (!sky.empty())
            sky += "   ";
        sky += part;
    };
    if (auto weather = text_field(sheet, "weather"); !weather.empty())
        add("Weather: " + weather);
    if (auto sunrise = text_field(sheet, "sunrise"); !sunrise.empty())
        add("Sunrise " + sunrise);
    if (auto sunset = text_field(sheet, "sunset"); !sunset.empty())
        add("Sunset " + sunset);
    // With no weather or sun times the paragraph is skipped, so the next section moves up instead
    // of leaving a blank line.
    if (!sky.empty()) {
        report.paragraph(sky, 0, report.text_width(), { .size = 9, .colour = style.secondary }, 14);
    }
}

// Follows the order of the sheet's locationIds, not that of the production's list.
void draw_locations(pdf::ReportLayout& report, OrderedJson const& sheet, ById const& locations)
{
    auto const& style = report.style();
    TextStyle body { .size = 9, .colour = style.text };
    report.section("Locations");
    // Resolved before anything is drawn, so the placeholder also appears when the sheet has ids
    // but none of them matches a location.
    std::vector<OrderedJson const*> shown;
    for (auto const& id : sheet["locationIds"])
        if (auto found = locations.find(id.get_ref<std::string const&>()); found != locations.end())
            shown.push_back(found->second);
    if (shown.empty()) {
        report.paragraph("No location set yet.", 0, report.text_width(), body, 12);
        return;
    }
    for (auto const* location : shown) {
        report.need(30);
        report.paragraph(place_name(*location), 0, report.text_width(),
            { .font = StandardFont::HelveticaBold, .size = 10, .colour = style.text }, 12);
        if (auto address = text_field(*location, "address"); !address.empty())
            report.paragraph(address, 0, report.text_width(), body, 12);
        if (auto parking = text_field(*location, "parking"); !parking.empty())
            report.paragraph("Parking: " + parking, 0, report.text_width(), body, 12);
        report.move_down(2);
    }
}

// The sheet's own entry wins. Without one, the sheet's locations are tried in order and the first
// that names a hospital supplies it. If none does, nothing is drawn, not even the gap above the
// line.
void draw_hospital(pdf::ReportLayout& report, OrderedJson const& sheet, ById const& locations)
{
    std::string hospital = text_field(sheet, "nearestHospital");
    for (auto const& id : sheet["locationIds"]) {
        // Tested at the top of the loop, so it covers both a hospital from the sheet itself and
        // one found in the previous round.
        if (!hospital.empty())
            break;
        if (auto found = locations.find(id.get_ref<std::string const&>()); found != locations.end())
            hospital = text_field(*found->second, "nearestHospital");
    }
    if (hospital.empty())
        return;
    report.move_down(4);
    report.paragraph("Nearest hospital: " + hospital, 0, report.text_width(),
        { .font = StandardFont::HelveticaBold, .size = 9, .colour = hospital_red }, 12);
}

// Draws one row for a scene id that is found in the scene list, in the sheet's order, and adds up
// the lengths for the total below the table.
void draw_scenes(pdf::ReportLayout& report, OrderedJson const& sheet, SceneList const& scenes)
{
    auto const& style = report.style();
    report.section("Scenes");
    report.column_labels({ { "SC", 0 }, { "SET", 36 }, { "D/N", 340 }, { "PGS", 400 }, { "CAST", 440 } });
    // Maps an id to its position rather than to the scene, because scene_label_number needs the
    // whole list and an index into it. The keys are views of the ids in scenes.
    std::unordered_map<std::string_view, std::size_t> position;
    for (std::size_t i = 0; i < scenes.size(); ++i)
        position.emplace(scenes[i].id, i);
    int eighths = 0;
    // The cast column starts at 440 and takes whatever width is left, so the fixed columns before
    // it must stay within that offset.
    double cast_width = report.text_width() - 440;
    for (auto const& id : sheet["sceneIds"]) {
        auto found = position.find(id.get_ref<std::string const&>());
        if (found == position.end())
            continue;
        SceneEntry const& scene = scenes[found->second];
        eighths += scene.eighths;
        // A location "KITCHEN" with setting "INT" gives "INT. KITCHEN". With setting "UNKNOWN" the
        // prefix is dropped and "KITCHEN" stands alone. A scene without a location shows its
        // heading as written.
        std::string set = scene.location
            ? (scene.setting == "UNKNOWN" ? *scene.location : scene.setting + ". " + *scene.location)
            : scene.heading;
        std::string cast;
        for (auto const& name : scene.speaking)
            cast += (cast.empty() ? "" : ", ") + name;
        // Each cell gives its text, left offset and width, and the offsets must match the column
        // labels above. The widths stop short of the next column: the set runs from 36 for 340 -
        // 36 - 8 = 296, ending at 332, which leaves 8 before the D/N column at 340.
        ReportCell cells[] {
            { scene_label_number(scenes, found->second), 0, 34, StandardFont::HelveticaBold },
            { set, 36, 340 - 36 - 8 },
            { scene.time.value_or(""), 340, 56 },
            { layout::eighths_text(scene.eighths), 400, 36 },
            { cast, 440, cast_width },
        };
        report.row(cells);
    }
    report.end_table();
    report.need(12);
    // Starts at 340, which is 60 left of the PGS column, so the words lead up to the page figures
    // above them.
    report.text("Total " + layout::eighths_text(eighths) + " pages", 400 - 60,
        { .size = 8, .colour = style.secondary });
    report.move_down(12);
}

// Pairs a person on the sheet with the matching contact: name and role come from the contact, call
// time and note from the sheet's own entry. A person whose contact is not found gets no row.
void draw_called(pdf::ReportLayout& report, OrderedJson const& sheet, ById const& contacts)
{
    report.section("Called");
    std::vector<std::pair<OrderedJson const*, OrderedJson const*>> called;
    for (auto const& person : sheet["people"])
        if (auto found = contacts.find(person["contactId"].get_ref<std::string const&>()); found != contacts.end())
            called.emplace_back(&person, found->second);
    // Returns before the column labels, so an empty call list shows a sentence rather than a table
    // head with no rows.
    if (called.empty()) {
        report.paragraph("Nobody called yet.", 0, report.text_width(), { .size = 9, .colour = report.style().text }, 12);
        return;
    }
    report.column_labels({ { "NAME", 0 }, { "ROLE", 170 }, { "CALL", 330 }, { "NOTE", 390 } });
    for (auto [person, contact] : called) {
        // Widths leave 4 between columns: the name covers 0 to 166 and the role starts at 170, the
        // role ends at 326 and the call time starts at 330. The note takes the rest of the line.
        ReportCell cells[] {
            { person_name(*contact), 0, 166, StandardFont::HelveticaBold },
            { person_role(*contact), 170, 156 },
            { text_field(*person, "callTime"), 330, 56 },
            { text_field(*person, "note"), 390, report.text_width() - 390 },
        };
        report.row(cells);
    }
    report.end_table();
}

}

Bytes call_sheet_pdf(OrderedJson const& sheet, ScheduledDay const& day, std::size_t total_days, SceneList const& scenes,
    OrderedJson const& production, std::string_view title, Environment& environment)
{
    // Trimmed once here and used for both the document info and the heading, so a title of nothing
    // but spaces becomes "Untitled" in both places.
    std::string shown_title = text::trim(title);
    pdf::Document document;
    document.set_info(pdf::program_document_info(
        (shown_title.empty() ? std::string("Untitled") : shown_title) + " call sheet, " + day.label));
    pdf::ReportLayout report(document);
    ById locations = index_by_id<ById>(production["locations"]);
    ById contacts = index_by_id<ById>(production["contacts"]);

    draw_heading(report, sheet, day, total_days, shown_title);
    draw_locations(report, sheet, locations);
    draw_hospital(report, sheet, locations);
    draw_scenes(report, sheet, scenes);
    draw_called(report, sheet, contacts);
    if (auto notes = text_field(sheet, "notes"); !notes.empty()) {
        report.section("Notes");
        report.paragraph(notes, 0, report.text_width(), { .size = 9, .colour = report.style().text }, 12);
    }
    // Must come last, after the layout has written its final section into the document.
    return document.to_bytes(environment);
}

std::string call_sheet_file_name(std::string_view title, std::string_view label)
{
    std::string shown = text::trim(title);
    return pdf::report_file_name((shown.empty() ? std::string("Untitled") : shown) + " - " + std::string(label));
}

// Walks the scene list rather than the day's own ids, so the sides follow the order of the list.
// If the day holds scenes 7 and 4 and the list has 4 first, the result is 4, 7. Ids of the day
// that are not in the list drop out.
DaySides day_sides(ScheduledDay const& day, SceneList const& scenes, std::string_view title)
{
    DaySides sides;
    std::unordered_set<std::string_view> of_day(day.scene_ids.begin(), day.scene_ids.end());
    std::string numbers;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (!of_day.contains(scenes[i].id))
            continue;
        sides.scene_ids.push_back(scenes[i].id);
        numbers += (numbers.empty() ? "" : ", ") + scene_label_number(scenes, i);
    }
    // With label "Day 2", no date and scenes 4 and 7A this gives "SIDES - DAY 2 - SC. 4, 7A". A
    // date goes between the label and the scene numbers. Only the label is put in upper case here.
    sides.header = "SIDES - " + text::to_upper(day.label) + (day.date ? " - " + *day.date : "") + " - SC. " + numbers;
    std::string shown = text::trim(title);
    sides.file_name = pdf::report_file_name((shown.empty() ? std::string("Untitled") : shown) + " - Sides - " + day.label);
    return sides;
}

}
