/*
 * Three commands over the shooting schedule kept in a project: the board itself, a cast-by-day
 * chart and the list of conflicts. Each parses its arguments, then open() reads the file and
 * derives the scene list, and the production calls combine that list with the project's planning
 * record. The --draft option of run_schedule is the one way to write, and it saves to the path
 * given there. Results go to stdout as text or, with --json, as one line of JSON; a file that
 * can't be opened ends each command with 1.
 */
#include "command.h"
#include "script_file.h"

#include "native_environment.h"

#include <quillane/layout/pagination.h>
#include <quillane/production/schedule.h>
#include <quillane/text/calendar_date.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <cstdio>
#include <string_view>
#include <vector>

namespace quillane::cli {

namespace {

using production::OrderedJson;

// Indent -1 keeps the output on one line. Script text can hold broken UTF-8; replace writes U+FFFD
// there, where dump would throw by default.
std::string dump(OrderedJson const& value)
{
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// Both parts come from the same reading of the file, so scene ids in the schedule can be looked up
// in scenes. The struct owns them, and the commands keep it alive while they refer into it.
struct Opened {
    project::Project project;
    production::SceneList scenes;
};

// Reads IN for one of the schedule commands; prints why not and answers nothing when it can't.
std::optional<Opened> open(std::string_view command, std::string_view path)
{
    if (!reads_script_file(path)) {
        std::fprintf(stderr, "quillane %.*s reads .quillane, .json, .fountain, .spmd, .fdx or .pdf.\n", static_cast<int>(command.size()),
            command.data());
        return std::nullopt;
    }
    auto opened = read_script_file(path);
    if (!opened.project) {
        std::fprintf(stderr, "%s\n", opened.refusal.c_str());
        return std::nullopt;
    }
    // Computed before the project is moved out on the next line; after that opened.project can't
    // be counted on to hold its document.
    auto scenes = production::scene_list(*opened.project->document, layout::paginate(opened.project->document));
    return Opened { std::move(*opened.project), std::move(scenes) };
}

// Walks the list because the label is asked for by index, not by id. An id the script doesn't have
// gives "?", so a schedule that still names a removed scene prints with a mark instead of failing.
std::string scene_number(production::SceneList const& scenes, std::string const& id)
{
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].id == id)
            return production::scene_label_number(scenes, i);
    return "?";
}

struct FileAndJson {
    std::string_view file;
    bool json = false;
};

// The arguments "IN [--json]"; nothing when they don't fit.
std::optional<FileAndJson> file_and_json(std::span<char const* const> args)
{
    FileAndJson request;
    std::vector<std::string_view> files;
    // --json counts in either position, so "--json IN" and "IN --json" are the same request. Any
    // other argument starting with "--" refuses the whole line.
    for (std::string_view arg : args) {
        if (arg == "--json")
            request.json = true;
        else if (arg.starts_with("--"))
            return std::nullopt;
        else
            files.push_back(arg);
    }
    if (files.size() != 1)
        return std::nullopt;
    request.file = files[0];
    return request;
}

}

// The board after sync: its days, what is not scheduled, the conflicts and the fingerprint; or a new
// first pass written into a project, as "Start over" makes it.
int run_schedule(std::span<char const* const> args)
{
    constexpr std::string_view line = "schedule IN [--json] [--draft OUT.quillane [--limit EIGHTHS] [--start DATE]]";
    std::vector<std::string_view> files;
    bool json = false;
    std::optional<std::string_view> draft, start;
    int limit = production::default_day_limit;
    // An option with a value takes the next argument whatever it looks like: in "IN --draft
    // --json" the draft path is "--json", which the .quillane check below refuses. An option at
    // the very end has no value, misses its own branch and falls to the "--" one, which prints the
    // usage.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--json")
            json = true;
        else if (arg == "--draft" && i + 1 < args.size())
            draft = args[++i];
        else if (arg == "--start" && i + 1 < args.size())
            start = args[++i];
        else if (arg == "--limit" && i + 1 < args.size()) {
            std::string_view value = args[++i];
            // from_chars stops at the first character it can't use, so parsed.ptr must have
            // reached the end: "40x" parses as 40 and is still refused. A value too big for int
            // sets ec, and 0 or a negative number fails the last test.
            auto parsed = std::from_chars(value.data(), value.data() + value.size(), limit);
            if (parsed.ec != std::errc() || parsed.ptr != value.data() + value.size() || limit < 1)
                return print_usage(line);
        } else if (arg.starts_with("--"))
            return print_usage(line);
        else
            files.push_back(arg);
    }
    // A start date or a changed limit has an effect only on a new draft, so without --draft they
    // are refused rather than silently ignored.
    if (files.size() != 1 || ((start || limit != production::default_day_limit) && !draft))
        return print_usage(line);
    // write_script_file chooses the format by extension and gives the whole project to the project
    // text alone; its other formats take just the document, so the new schedule would be lost in
    // them.
    if (draft && !draft->ends_with(".quillane")) {
        std::fprintf(stderr, "quillane schedule --draft writes a .quillane project.\n");
        return 2;
    }
    // Checked before the file is read, so a mistyped date costs no import and add_days below
    // starts from a date that parses.
    if (start && !text::parse_calendar_date(*start)) {
        std::fprintf(stderr, "quillane schedule --start wants a calendar date such as 2026-01-05.\n");
        return 2;
    }
    auto opened = open("schedule", files[0]);
    if (!opened)
        return 1;
    // References into opened, not copies: the assignments to project.production below change the
    // project that write_script_file then saves.
    auto& [project, scenes] = *opened;

    if (draft) {
        NativeEnvironment environment;
        project.production = production::start_over(project.production, scenes, "Shooting schedule", limit, environment);
        if (start) {
            // Works on a copy: each set_day_date returns the schedule for the next round, and
            // store_schedule puts the finished one back. Day k gets the start plus k days, so from
            // 2026-01-05 the first three fall on the 5th, 6th and 7th, with no weekend skipped.
            // When add_days gives nothing, that day is left as it was.
            OrderedJson schedule = project.production["schedules"][0];
            for (std::size_t k = 0; k < schedule["days"].size(); ++k)
                if (auto date = text::add_days(*start, static_cast<int>(k)))
                    schedule = production::set_day_date(schedule, schedule["days"][k]["id"].get<std::string>(), *date);
            project.production = production::store_schedule(project.production, std::move(schedule));
        }
        if (auto failure = write_script_file(*draft, project)) {
            std::fprintf(stderr, "%s\n", failure->c_str());
            return 1;
        }
        return 0;
    }

    auto shoot = production::shoot_days(project.production, scenes);
    // Comes before the json branch, so --json without a schedule also ends with 1 and an empty
    // stdout.
    if (!shoot.schedule) {
        std::fprintf(stderr, "There is no schedule yet: draft one from the script first.\n");
        return 1;
    }
    auto conflicts = production::conflicts(project.production, scenes);
    std::string fingerprint = production::fingerprint(production::schedule_content(*shoot.schedule));
    if (json) {
        OrderedJson days = OrderedJson::array();
        for (auto const& day : shoot.scheduled.days) {
            OrderedJson numbers = OrderedJson::array();
            for (auto const& id : day.scene_ids)
                numbers.push_back(scene_number(scenes, id));
            // An undated day gets a null date rather than no key, so every day object has the same
            // five keys.
            days.push_back({ { "id", day.id }, { "label", day.label }, { "date", day.date ? OrderedJson(*day.date) : OrderedJson() },
                { "eighths", day.eighths }, { "scenes", std::move(numbers) } });
        }
        OrderedJson unscheduled = OrderedJson::array();
        for (auto const& id : shoot.scheduled.unscheduled)
            unscheduled.push_back(scene_number(scenes, id));
        // Here conflicts is only a count; run_conflicts gives the texts.
        std::printf("%s\n", dump({ { "days", std::move(days) }, { "unscheduled", std::move(unscheduled) },
                                    { "conflicts", conflicts.size() }, { "fingerprint", fingerprint } })
                                .c_str());
        return 0;
    }
    std::printf("%s\n", (*shoot.schedule)["name"].get<std::string>().c_str());
    for (auto const& day : shoot.scheduled.days) {
        std::string numbers;
        for (auto const& id : day.scene_ids)
            numbers += (numbers.empty() ? "" : " ") + scene_number(scenes, id);
        std::string when = day.date ? ", " + text::short_date(*day.date) : "";
        // The eighths are not reduced to whole pages: 19 of them print as "19/8 pages".
        std::printf("%s%s: %d/8 pages: %s\n", day.label.c_str(), when.c_str(), day.eighths, numbers.c_str());
    }
    if (!shoot.scheduled.unscheduled.empty())
        std::printf("%zu not scheduled\n", shoot.scheduled.unscheduled.size());
    if (!conflicts.empty())
        std::printf("%zu %s to check in the schedule\n", conflicts.size(), conflicts.size() == 1 ? "thing" : "things");
    return 0;
}

// The day-out-of-days chart of the board's cast.
int run_dood(std::span<char const* const> args)
{
    auto request = file_and_json(args);
    if (!request)
        return print_usage("dood IN [--json]");
    auto opened = open("dood", request->file);
    if (!opened)
        return 1;
    bool const json = request->json;
    auto shoot = production::shoot_days(opened->project.production, opened->scenes);
    // Without a schedule the chart stays as constructed and the command still ends with 0, where
    // run_schedule refuses.
    production::DayOutOfDays chart;
    if (shoot.schedule)
        chart = production::day_out_of_days(*shoot.schedule, opened->scenes, opened->project.production);
    if (json) {
        OrderedJson rows = OrderedJson::array();
        for (auto const& row : chart.rows)
            rows.push_back({ { "name", row.name }, { "codes", row.codes } });
        std::printf("%s\n", dump({ { "days", chart.day_labels }, { "rows", std::move(rows) } }).c_str());
        return 0;
    }
    // 4 is the length of "Cast", the least the first column needs. Names of 3 and 10 bytes widen
    // it to 10, and every row is padded to that.
    std::size_t width = 4;
    for (auto const& row : chart.rows)
        width = std::max(width, row.name.size());
    std::printf("%-*s", static_cast<int>(width), "Cast");
    // The rows below use the same two spaces and width of 6, which keeps each code under its day.
    // The width pads but doesn't cut, so a longer label pushes the rest of its line to the right.
    for (auto const& label : chart.day_labels)
        std::printf("  %-6s", label.c_str());
    std::printf("\n");
    for (auto const& row : chart.rows) {
        std::printf("%-*s", static_cast<int>(width), row.name.c_str());
        for (auto const& code : row.codes)
            std::printf("  %-6s", code.c_str());
        std::printf("\n");
    }
    std::printf("%s\n", std::string(production::day_out_of_days_legend).c_str());
    return 0;
}

// The warnings over every schedule of the project.
int run_conflicts(std::span<char const* const> args)
{
    auto request = file_and_json(args);
    if (!request)
        return print_usage("conflicts IN [--json]");
    auto opened = open("conflicts", request->file);
    if (!opened)
        return 1;
    bool const json = request->json;
    // Finding conflicts is not a failure: the command ends with 0 either way. With none found the
    // text form prints nothing and --json prints an empty array.
    auto found = production::conflicts(opened->project.production, opened->scenes);
    if (json) {
        OrderedJson out = OrderedJson::array();
        for (auto const& one : found) {
            OrderedJson item = { { "kind", one.kind }, { "text", one.text }, { "dayId", one.day_id } };
            // The key is left out when there is no contact, so a reader of the JSON has to test
            // for it.
            if (one.contact_id)
                item["contactId"] = *one.contact_id;
            out.push_back(std::move(item));
        }
        std::printf("%s\n", dump(out).c_str());
        return 0;
    }
    for (auto const& one : found)
        std::printf("%s\n", one.text.c_str());
    return 0;
}

}
