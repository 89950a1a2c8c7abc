/*
 * Makes one breakdown, schedule or shoot report from a script and writes it as PDF or CSV. The
 * kinds table rules the run: it says which extension the output needs and which flags the report
 * takes, and both are checked before the script is read. The script is then paginated into scenes,
 * and the branch for the report's name takes what it needs of these and the production record.
 * Each branch leaves its result in one byte string, written once at the end, so a refusal on the
 * way leaves the output path untouched.
 */
#include "command.h"
#include "replace_file.h"
#include "script_file.h"

#include "native_environment.h"

#include <quillane/layout/pagination.h>
#include <quillane/production/messages.h>
#include <quillane/production/on_set_messages.h>
#include <quillane/production/on_set.h>
#include <quillane/production/reports.h>
#include <quillane/production/schedule.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillane::cli {

namespace {

using production::OrderedJson;

constexpr std::string_view line = "report breakdown-sheets IN OUT.pdf [--scene N] | report element-detail IN OUT.pdf "
                                  "[--category ID] | report elements|breakdown-summary IN OUT.csv [--category ID] | "
                                  "report safety|gear|take-log IN OUT.csv | report one-liner|daily-totals IN OUT.csv "
                                  "[--schedule ID] | report production-report IN OUT.pdf --day N";

// One report and what it accepts. category, schedule and scene merely allow the flag of that name,
// while day demands it.
struct Kind {
    std::string_view name;
    std::string_view extension;
    bool category = false;
    bool schedule = false;
    bool scene = false;
    bool day = false;
};

// A name added here also needs a branch in run_production_report, since a name that no branch
// matches is made as the production report.
constexpr Kind kinds[] {
    { "breakdown-sheets", ".pdf", false, false, true, false },
    { "element-detail", ".pdf", true, false, false, false },
    { "elements", ".csv", true, false, false, false },
    { "breakdown-summary", ".csv", true, false, false, false },
    { "safety", ".csv", false, false, false, false },
    { "one-liner", ".csv", false, true, false, false },
    { "daily-totals", ".csv", false, true, false, false },
    { "gear", ".csv", false, false, false, false },
    { "take-log", ".csv", false, false, false, false },
    { "production-report", ".pdf", false, false, false, true },
};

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

// The pointer is into the constant table and stays valid. Null means that the name isn't one of
// these reports, which is all that is_production_report asks.
Kind const* kind_of(std::string_view name)
{
    for (auto const& kind : kinds)
        if (kind.name == name)
            return &kind;
    return nullptr;
}

}

bool is_production_report(std::string_view name)
{
    return kind_of(name) != nullptr;
}

// The breakdown's reports, the paperwork lists and the shoot's logs: the first word names the report.
int run_production_report(std::span<char const* const> args)
{
    std::vector<std::string_view> words;
    std::optional<std::string_view> category, schedule_id, scene_number;
    std::optional<int> day_number;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // A flag in last place has no value, matches none of these branches and ends in the usage
        // line. A repeated flag keeps its last value.
        if (arg == "--category" && i + 1 < args.size()) {
            category = args[++i];
        } else if (arg == "--schedule" && i + 1 < args.size()) {
            schedule_id = args[++i];
        } else if (arg == "--scene" && i + 1 < args.size()) {
            scene_number = args[++i];
        } else if (arg == "--day" && i + 1 < args.size()) {
            day_number = day_number_of(args[++i]);
            if (!day_number)
                return usage();
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            words.push_back(arg);
        }
    }
    if (words.size() != 3)
        return usage();
    Kind const* kind = kind_of(words[0]);
    // An optional flag is refused where the table doesn't allow it, so safety with --category gets
    // the usage line rather than a report that ignores the flag. --day must be present exactly
    // when the table says so, which is what makes *day_number valid further down.
    if (!kind || (category && !kind->category) || (schedule_id && !kind->schedule) || (scene_number && !kind->scene)
        || day_number.has_value() != kind->day)
        return usage();
    std::string const out(words[2]);
    if (!out.ends_with(kind->extension)) {
        std::fprintf(stderr, "quillane report %.*s writes a %.*s file.\n", static_cast<int>(kind->name.size()), kind->name.data(),
            static_cast<int>(kind->extension.size()), kind->extension.data());
        return 2;
    }
    if (!reads_script_file(words[1])) {
        std::fprintf(stderr, "quillane report reads .quillane, .json, .fountain, .spmd or .fdx.\n");
        return 2;
    }
    auto opened = read_script_file(words[1]);
    if (!opened.project)
        return fail(opened.refusal);
    auto& project = *opened.project;
    std::string const title = project.document->title_page.title.value_or("");
    auto const scenes = production::scene_list(*project.document, layout::paginate(project.document));
    OrderedJson const& record = project.production;
    NativeEnvironment environment;

    std::optional<std::string> chosen_category;
    if (category)
        chosen_category = std::string(*category);
    // Picks the schedule with the given id, or the first one when no id was given, and null when
    // there is none to pick. The pointer is into the project's record, so it stays good for the
    // rest of the run.
    auto schedule = [&]() -> OrderedJson const* {
        for (auto const& one : record["schedules"])
            if (!schedule_id || one["id"] == *schedule_id)
                return &one;
        return nullptr;
    };

    std::string bytes;
    std::string_view name = kind->name;
    if (name == "breakdown-sheets") {
        // Without --scene this has no value, which is not the same as an empty list: that means
        // the number matched nothing and is refused below.
        std::optional<std::vector<std::string>> ids;
        if (scene_number) {
            ids.emplace();
            // The search goes through the whole script, so scenes that share a number are all
            // taken.
            for (std::size_t i = 0; i < scenes.size(); ++i)
                if (production::scene_label_number(scenes, i) == *scene_number)
                    ids->push_back(scenes[i].id);
            if (ids->empty())
                return fail("There is no scene " + std::string(*scene_number) + " in the script.");
        }
        Bytes pdf = production::breakdown_sheets_pdf(scenes, record, title, ids, environment);
        bytes.assign(pdf.begin(), pdf.end());
    } else if (name == "element-detail") {
        Bytes pdf = production::element_detail_pdf(scenes, record, title, chosen_category, environment);
        bytes.assign(pdf.begin(), pdf.end());
    } else if (name == "elements") {
        bytes = production::element_report_csv(record, scenes, chosen_category);
    } else if (name == "breakdown-summary") {
        bytes = production::breakdown_summary_csv(record, scenes, chosen_category);
    } else if (name == "safety") {
        bytes = production::safety_report_csv(record, scenes);
    } else if (name == "one-liner") {
        // A project without schedules passes a null board on when no id was given; only an id that
        // matches nothing is refused.
        OrderedJson const* board = schedule();
        if (schedule_id && !board)
            return fail("There is no schedule with the id " + std::string(*schedule_id) + ".");
        bytes = production::one_liner_csv(record, scenes, board);
    } else if (name == "daily-totals") {
        OrderedJson const* board = schedule();
        // This report takes the board by reference, so a missing one is refused in both cases,
        // each with its own sentence.
        if (!board)
            return fail(schedule_id ? "There is no schedule with the id " + std::string(*schedule_id) + "."
                                    : std::string(production::messages::no_schedule));
        bytes = production::daily_totals_csv(record, scenes, *board);
    } else if (name == "gear") {
        bytes = production::gear_csv(record.contains("gear") ? record["gear"] : OrderedJson::array());
    } else if (name == "take-log") {
        bytes = production::take_log_csv(record, scenes);
    } else {
        // The kind left over is production-report, whose table row has made sure of --day. Days
        // count from 1: with 12 days, 12 reads index 11 and 13 is refused.
        auto days = production::shoot_days(record, scenes).scheduled.days;
        if (days.empty())
            return fail(std::string(production::messages::no_schedule));
        if (std::size_t(*day_number) > days.size())
            return fail("The schedule has " + std::to_string(days.size()) + " shoot day" + (days.size() == 1 ? "" : "s") + ".");
        auto pdf = production::production_report_pdf(record, scenes, days[std::size_t(*day_number - 1)].id, title, environment);
        // Failure comes back as an empty optional here, so it is checked before the bytes are
        // read.
        if (!pdf)
            return fail(std::string(production::messages::report_pdf_failed));
        bytes.assign(pdf->begin(), pdf->end());
    }
    if (!replace_file(out, bytes))
        return fail("quillane: could not write " + out + "; nothing was changed.");
    return 0;
}

}
