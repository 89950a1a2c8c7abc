/*
 * Runs the report command: it lists the reports, hands the budget, post and production ones to
 * their own runners, and makes call sheets, sides and the audition list itself. A runner gets the
 * whole argument list, name included. For its own reports this code checks the arguments, the
 * extension and the kind of input, then reads the script, builds the scenes and, except for
 * auditions, the shoot days. The result is complete in memory before replace_file is called, so a
 * failed PDF leaves the output path as it was.
 */
#include "command.h"
#include "replace_file.h"
#include "script_file.h"

#include "native_environment.h"

#include <quillane/formats/script_pdf.h>
#include <quillane/formats/script_pdf_messages.h>
#include <quillane/layout/pagination.h>
#include <quillane/production/call_sheet.h>
#include <quillane/production/call_sheet_pdf.h>
#include <quillane/production/call_sheet_messages.h>
#include <quillane/production/messages.h>
#include <quillane/production/people.h>
#include <quillane/production/schedule.h>
#include <quillane/text/letter_case.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quillane::cli {

// Declared outside the unnamed namespace below, so that they have external linkage and the linker
// can join them to the runners' own source files.
int run_budget_report(std::span<char const* const> args);
bool is_post_report(std::string_view name);
int run_post_report(std::span<char const* const> args);
int run_production_report(std::span<char const* const> args);
bool is_production_report(std::string_view name);

namespace {

using production::OrderedJson;

constexpr std::string_view line = "report callsheet|sides IN OUT.pdf --day N | report auditions IN OUT.csv | "
                                 "report budget|cost-report IN OUT.csv [--week DATE] | "
                                 "report deal-memo IN OUT.pdf --contact ID | report breakdown-sheets|element-detail|production-report "
                                 "IN OUT.pdf | report elements|breakdown-summary|safety|one-liner|daily-totals|gear|take-log "
                                 "IN OUT.csv | report markers|locators|cue-sheet|adr|festivals|captions|credits IN OUT | report --list";

// One row of the list: the name to type, the extension its output ends in and the text that --list
// prints. Post and production reports, once handed over, follow their runners' own rules, so
// cue-sheet can write .pdf though its row says .csv.
struct Report {
    std::string_view name;
    std::string_view extension;
    std::string_view summary;
};

// A row makes a name appear in --list but doesn't choose its runner: a new post or production
// report must also be known to is_post_report or is_production_report, or it won't be handed over.
constexpr Report reports[] {
    { "callsheet", ".pdf", "the call sheet of a shoot day (a day without one gets a fresh draft)" },
    { "sides", ".pdf", "the script pages of a shoot day's scenes, everything else crossed out" },
    { "auditions", ".csv", "the audition schedule of casting" },
    { "budget", ".csv", "the budget's lines with their amounts" },
    { "cost-report", ".csv", "the weekly cost report (--week DATE: the week holding DATE)" },
    { "deal-memo", ".pdf", "a person's deal memo (--contact ID)" },
    { "breakdown-sheets", ".pdf", "one breakdown sheet per scene (--scene N: that scene alone)" },
    { "element-detail", ".pdf", "each element with its picture, record and scenes (--category ID)" },
    { "elements", ".csv", "each element with its scenes, pages, quantity, status, cost and vendor (--category ID)" },
    { "breakdown-summary", ".csv", "one row per scene with its header, flags and tags (--category ID)" },
    { "safety", ".csv", "every flagged scene and what's behind the flag" },
    { "one-liner", ".csv", "each scene on one line in shooting order (--schedule ID)" },
    { "daily-totals", ".csv", "how many of each category every shoot day needs (--schedule ID)" },
    { "gear", ".csv", "the gear list with its costs" },
    { "take-log", ".csv", "every take on every day, for the editor" },
    { "production-report", ".pdf", "the daily production report of a shoot day (--day N)" },
    // Editing, sound and delivery.
    { "markers", ".edl", "editorial notes as timeline markers for DaVinci Resolve" },
    { "locators", ".txt", "editorial notes as locators for Avid Media Composer" },
    { "cue-sheet", ".csv", "the music cue sheet (.csv or .pdf)" },
    { "adr", ".csv", "the ADR list" },
    { "festivals", ".csv", "festival submissions" },
    { "captions", ".srt", "the dialogue as SubRip captions (--start HH:MM:SS, --line-length 32|37|42, --no-speakers)" },
    { "credits", ".txt", "the end credits (.txt or .pdf; drafted from cast and crew when there are none)" },
};

// The budget's papers have their own runner; this table only lists them.
bool is_budget_report(std::string_view name)
{
    return name == "budget" || name == "cost-report" || name == "deal-memo";
}

int usage()
{
    std::fprintf(stderr, "Usage: quillane %.*s\n", static_cast<int>(line.size()), line.data());
    return 2;
}

int fail(std::string const& sentence)
{
    std::fprintf(stderr, "%s\n", sentence.c_str());
    return 1;
}

}

int run_report(std::span<char const* const> args)
{
    if (args.size() == 1 && args[0] == std::string_view("--list")) {
        // A string_view need not end in a zero byte, so %.*s is given its length as an int. The
        // name is padded to 18 columns so that the summaries line up.
        for (auto const& report : reports)
            std::printf("%-18.*s %.*s\n", static_cast<int>(report.name.size()), report.name.data(),
                static_cast<int>(report.summary.size()), report.summary.data());
        return 0;
    }
    // Only the first word is looked at here, so a report with its own runner has to be named
    // before its flags.
    if (!args.empty() && is_budget_report(args[0]))
        return run_budget_report(args);
    if (!args.empty() && is_post_report(args[0]))
        return run_post_report(args);
    if (!args.empty() && is_production_report(args[0]))
        return run_production_report(args);
    std::vector<std::string_view> positional;
    std::optional<int> day_number;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--day" && i + 1 < args.size()) {
            day_number = day_number_of(args[++i]);
            if (!day_number)
                return usage();
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            positional.push_back(arg);
        }
    }
    // The three are the report, the input and the output, in that order; --day and its number may
    // stand anywhere among them.
    if (positional.size() != 3)
        return usage();
    Report const* report = nullptr;
    for (auto const& one : reports)
        if (one.name == positional[0])
            report = &one;
    if (!report)
        return usage();
    std::string_view in = positional[1];
    std::string out(positional[2]);
    if (!out.ends_with(report->extension)) {
        std::fprintf(stderr, "quillane report %.*s writes a %.*s file.\n", static_cast<int>(report->name.size()),
            report->name.data(), static_cast<int>(report->extension.size()), report->extension.data());
        return 2;
    }
    // A PDF needs --day and a CSV refuses it: callsheet without a day and auditions with one both
    // get the usage line. Reading *day_number further down rests on this check.
    if ((report->extension == ".pdf") != day_number.has_value())
        return usage();
    if (!reads_script_file(in)) {
        std::fprintf(stderr, "quillane report reads .quillane, .json, .fountain, .spmd or .fdx.\n");
        return 2;
    }
    auto opened = read_script_file(in);
    if (!opened.project)
        return fail(opened.refusal);
    auto& project = *opened.project;
    std::string title = project.document->title_page.title.value_or("");
    auto scenes = production::scene_list(*project.document, layout::paginate(project.document));

    // Auditions need neither a schedule nor a day, so they are written before a missing schedule
    // can stop the run.
    if (report->name == "auditions") {
        if (!replace_file(out, production::audition_csv(project.production)))
            return fail("quillane: could not write " + out + "; nothing was changed.");
        return 0;
    }

    auto shoot = production::shoot_days(project.production, scenes);
    if (!shoot.schedule)
        return fail(std::string(production::messages::no_schedule));
    // Days count from 1: with 3 days, 3 reads index 2 and 4 is refused.
    if (static_cast<std::size_t>(*day_number) > shoot.scheduled.days.size())
        return fail("The schedule has " + std::to_string(shoot.scheduled.days.size()) + " shoot day"
            + (shoot.scheduled.days.size() == 1 ? "" : "s") + ".");
    // A reference into `shoot`, which has to stay alive and unchanged for as long as the day is
    // used.
    auto const& day = shoot.scheduled.days[static_cast<std::size_t>(*day_number - 1)];
    NativeEnvironment environment;
    std::string bytes;
    if (report->name == "callsheet") {
        OrderedJson const* sheet = production::call_sheet_of(project.production, day.id);
        // Declared outside the if because `sheet` may point into it until the PDF is made. A draft
        // serves this one PDF and isn't saved to the script file here.
        std::optional<OrderedJson> draft;
        if (!sheet) {
            draft = production::draft_call_sheet(project.production, scenes, day.id);
            sheet = &*draft;
        }
        try {
            Bytes pdf = production::call_sheet_pdf(*sheet, day, shoot.scheduled.days.size(), scenes, project.production,
                title, environment);
            // Copied out inside the try, since `pdf` ends with that block.
            bytes.assign(pdf.begin(), pdf.end());
        } catch (std::exception const&) {
            return fail(std::string(production::messages::call_sheet_pdf_failed));
        }
    } else {
        auto day_sides = production::day_sides(day, scenes, title);
        formats::Sides sides { { day_sides.scene_ids.begin(), day_sides.scene_ids.end() }, day_sides.header };
        try {
            // Sides come from the script writer itself: it gets the whole document, and the
            // options carry the day's scene ids and the header.
            formats::ScriptPdfOptions options;
            options.sides = std::move(sides);
            Bytes pdf = formats::write_script_pdf(project.document, options, environment);
            bytes.assign(pdf.begin(), pdf.end());
        } catch (std::exception const&) {
            return fail(std::string(formats::script_pdf_messages::could_not_make_sides));
        }
    }
    // Reached only with a finished PDF, as each failure above has already returned.
    if (!replace_file(out, bytes))
        return fail("quillane: could not write " + out + "; nothing was changed.");
    return 0;
}

}
