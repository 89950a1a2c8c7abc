/*
 * Draws one shooting day's production report as a PDF. The figures come from day_progress, the
 * typed times and notes from daily_report, and the scene numbers from ReportScenes. A ReportLayout
 * carries the position down the page, so sections appear in the order of the calls, and code that
 * draws a line must also move down by its height. Notes and takes get a section only when the day
 * has some. Without progress for the day there is no document at all.
 */
#include "production/breakdown_support.h"
#include "production/report_support.h"

#include <quillane/layout/page_numbers.h>
#include <quillane/pdf/report_layout.h>
#include <quillane/production/on_set.h>
#include <quillane/text/whitespace.h>

#include <cstdio>
#include <cstdlib>

namespace quillane::production {

namespace {

using detail::field;
using pdf::ReportCell;
using pdf::StandardFont;

// A middle dot in UTF-8 between two spaces, written as escapes so it doesn't depend on the
// encoding of the source.
constexpr std::string_view dot = " \xC2\xB7 ";

// Pairs a daily report's field name with the words printed for it. The names must match those in
// the daily report rule, or the value is never found.
struct Labelled {
    char const* field;
    char const* label;
};

constexpr Labelled times[] { { "crewCall", "Crew call" }, { "firstShot", "First shot" }, { "lunchStart", "Lunch" },
    { "lunchEnd", "Back in" }, { "firstShotAfterLunch", "First shot after lunch" }, { "cameraWrap", "Camera wrap" },
    { "lastOut", "Last person out" } };
constexpr Labelled notes[] { { "weather", "Weather" }, { "delays", "Delays" }, { "safety", "Accidents and injuries" },
    { "equipment", "Equipment" }, { "notes", "Notes" } };

// Gives an empty text for a status not in the table, "good" among them, so such a take has a blank
// mark.
std::string_view status_label(std::string_view status)
{
    static constexpr std::pair<std::string_view, std::string_view> labels[] { { "ng", "No good" },
        { "false_start", "False start" }, { "incomplete", "Incomplete" }, { "wild", "Wild track" } };
    for (auto const& [id, label] : labels)
        if (id == status)
            return label;
    return "";
}

// Rounds for print: 9.96 becomes "10.0".
std::string one_decimal(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

}

// An empty title gives "Untitled - Production report - " and the day's label, which
// report_file_name then turns into the file's name.
std::string production_report_file_name(std::string_view title, std::string_view day_label)
{
    return pdf::report_file_name(std::string(title.empty() ? "Untitled" : title) + " - Production report - " + std::string(day_label));
}

std::optional<Bytes> production_report_pdf(OrderedJson const& production, SceneList const& scenes, std::string_view day_id,
    std::string_view title, Environment& environment)
{
    // Comes first, so a day without progress returns before any document is made.
    auto progress = day_progress(production, scenes, day_id);
    if (!progress)
        return std::nullopt;
    std::string const shown_title(title.empty() ? "Untitled" : title);
    detail::ReportScenes report_scenes(production, scenes);
    OrderedJson const report = daily_report(production, day_id);

    pdf::Document document;
    document.set_info(pdf::program_document_info(shown_title + " production report, " + progress->label));
    pdf::ReportLayout layout(document);
    auto const& style = layout.style();
    pdf::TextStyle const secondary_bold { .font = StandardFont::HelveticaBold, .size = 7, .colour = style.secondary };

    layout.text(shown_title, 0, { .font = StandardFont::HelveticaBold, .size = 16, .colour = style.text });
    layout.move_down(20);
    // Reads like "Daily production report · Day 3 of 20" when the label is "Day 3"; a date, if
    // there is one, follows after another dot.
    std::string subtitle = "Daily production report" + std::string(dot) + progress->label + " of " + std::to_string(progress->total_days);
    if (progress->date)
        subtitle += std::string(dot) + *progress->date;
    layout.text(subtitle, 0, { .size = 10, .colour = style.secondary });
    layout.move_down(16);

    layout.section("The day");
    double const column = layout.text_width() / 4;
    // Four times to a row. The seven entries fill row 0 with 0 to 3 and row 1 with 4 to 6; the
    // inner test on the size ends the short second row.
    for (std::size_t row = 0; row * 4 < std::size(times); ++row) {
        // Asks for the height of the whole row, so a label and the value under it stay on one
        // page.
        layout.need(26);
        for (std::size_t c = 0; c < 4 && row * 4 + c < std::size(times); ++c) {
            auto const& time = times[row * 4 + c];
            std::string const& value = field(report, time.field);
            double const x = double(c) * column;
            layout.text(time.label, x, secondary_bold);
            // Drawn on the page itself, so the left margin is added by hand. The value sits 12
            // below its label without moving the layout, and a time not filled in shows as "-".
            layout.page().draw_text(value.empty() ? "-" : value, { layout.left() + x, layout.y() - 12 },
                { .font = StandardFont::HelveticaBold, .size = 11, .colour = style.text });
        }
        layout.move_down(26);
    }
    // The last row has already moved down 26; this makes the gap 30.
    layout.move_down(30 - 26);
    if (progress->hours) {
        layout.text("Shooting hours (less lunch): " + one_decimal(*progress->hours), 0, { .size = 9, .colour = style.secondary });
        layout.move_down(14);
    }

    layout.section("Scenes");
    // Joins scene numbers as "4, 7, 12". An id with no position among the report's scenes prints
    // as "?", so the reader still sees that something was listed.
    auto numbers = [&](std::vector<std::string> const& ids) {
        if (ids.empty())
            return std::string("None");
        std::string out;
        for (auto const& id : ids) {
            auto position = report_scenes.position(id);
            out += (out.empty() ? "" : ", ") + (position ? report_scenes.number(*position) : std::string("?"));
        }
        return out;
    };
    auto scene_line = [&](std::string const& label, std::vector<std::string> const& ids) {
        layout.paragraph(label + ": " + numbers(ids), 0, layout.text_width(), { .size = 9, .colour = style.text }, 12);
    };
    scene_line("Scheduled", progress->scheduled);
    scene_line("Completed", progress->completed);
    scene_line("Part done", progress->partial);
    // Unlike the three lines above, which print "None", these two are left out when empty.
    if (!progress->added.empty())
        scene_line("Picked up from other days", progress->added);
    if (!progress->missed.empty())
        scene_line("Not shot, to reschedule", progress->missed);

    layout.section("Totals");
    // Draws one row of three columns at 0, 160 and 320. The first cell of an ordinary row is bold;
    // a header row is bold throughout in the secondary colour.
    auto totals_row = [&](std::string first, std::string today, std::string to_date, bool header) {
        pdf::TextStyle const cell = header ? pdf::TextStyle { .font = StandardFont::HelveticaBold, .size = 9, .colour = style.secondary }
                                           : pdf::TextStyle { .size = 9, .colour = style.text };
        layout.need(13);
        layout.text(first, 0, header ? cell : pdf::TextStyle { .font = StandardFont::HelveticaBold, .size = 9, .colour = style.text });
        layout.text(today, 160, cell);
        layout.text(to_date, 320, cell);
        layout.move_down(13);
    };
    totals_row("", "Today", "To date", true);
    totals_row("Pages", layout::eighths_text(progress->eighths_shot) + " of " + layout::eighths_text(progress->scheduled_eighths),
        layout::eighths_text(progress->eighths_done) + " of " + layout::eighths_text(progress->total_eighths), false);
    totals_row("Scenes", std::to_string(progress->completed.size()) + " of " + std::to_string(progress->scheduled.size()),
        std::to_string(progress->scenes_done) + " of " + std::to_string(progress->total_scenes), false);
    totals_row("Setups", std::to_string(progress->setups), "", false);
    totals_row("Takes (circled)", std::to_string(progress->takes) + " (" + std::to_string(progress->circled) + ")", "", false);
    totals_row("Days", "", std::to_string(progress->days) + " of " + std::to_string(progress->total_days), false);
    layout.need(14);
    // The sign picks the words and abs gives the amount: -3 prints the text for 3 eighths, then "
    // pages behind the stripboard."
    std::string against = progress->ahead_eighths == 0
        ? std::string("On schedule.")
        : layout::eighths_text(std::abs(progress->ahead_eighths)) + " pages "
            + (progress->ahead_eighths > 0 ? "ahead of" : "behind") + " the stripboard.";
    layout.text(against, 0, { .font = StandardFont::HelveticaBold, .size = 9, .colour = style.text });
    layout.move_down(14);

    // Looked up beforehand so that the heading isn't drawn over nothing. A note of blanks alone
    // counts as empty here and in the loop below.
    bool any_note = false;
    for (auto const& note : notes)
        any_note = any_note || !text::trim(field(report, note.field)).empty();
    if (any_note) {
        layout.section("Notes");
        for (auto const& note : notes) {
            std::string const& value = field(report, note.field);
            if (text::trim(value).empty())
                continue;
            // Room for the label and the first line of its text, 12 each, so a label isn't left
            // alone at the foot of a page.
            layout.need(24);
            layout.text(note.label, 0, { .font = StandardFont::HelveticaBold, .size = 8, .colour = style.secondary });
            layout.move_down(12);
            layout.paragraph(value, 0, layout.text_width(), { .size = 9, .colour = style.text }, 12);
            layout.move_down(4);
        }
    }

    // Collected first, so a day without takes gets neither heading nor column labels. The takes
    // keep the order they have in the record.
    std::vector<OrderedJson const*> day_takes;
    for (auto const& take : detail::list(production, "takes"))
        if (field(take, "dayId") == day_id)
            day_takes.push_back(&take);
    if (!day_takes.empty()) {
        layout.section("Takes");
        // The positions repeat as `x` in the cells below, and each cell's width stops 2 short of
        // the next column. Move a label and its cell together.
        layout.column_labels({ { "SLATE", 0 }, { "TK", 50 }, { "CAM", 84 }, { "TIME", 114 }, { "LEN", 152 }, { "MARK", 188 },
                                 { "NOTE", 236 } },
            pdf::RepeatLabels::Yes);
        double const note_width = layout.text_width() - 236;
        for (auto const* take : day_takes) {
            std::string length;
            // Minutes and two-digit seconds: 125 gives "2:05". Minutes aren't split into hours, so
            // 3,725 gives "62:05". A take without `seconds` has a blank length.
            if (take->contains("seconds")) {
                auto const seconds = (*take)["seconds"].get<std::int64_t>();
                std::string rest = std::to_string(seconds % 60);
                length = std::to_string(seconds / 60) + ":" + (rest.size() == 1 ? "0" + rest : rest);
            }
            // The member's presence is what counts; its value isn't read. A circled take shows
            // "Circled" in place of its status.
            bool const circled = take->contains("circled");
            std::vector<ReportCell> cells {
                { .text = field(*take, "slate"), .x = 0, .width = 48, .font = StandardFont::HelveticaBold, .size = 9 },
                { .text = std::to_string((*take)["take"].get<std::int64_t>()), .x = 50, .width = 32 },
                { .text = field(*take, "camera"), .x = 84, .width = 28 },
                { .text = field(*take, "time"), .x = 114, .width = 36 },
                { .text = length, .x = 152, .width = 34 },
                { .text = circled ? "Circled" : std::string(status_label(field(*take, "status"))), .x = 188, .width = 46,
                    .font = circled ? StandardFont::HelveticaBold : StandardFont::Helvetica, .size = 8 },
                { .text = field(*take, "note"), .x = 236, .width = note_width, .size = 8, .colour = style.secondary },
            };
            layout.row(cells, 1);
        }
        layout.end_table();
    }
    return document.to_bytes(environment);
}

}
