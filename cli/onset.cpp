/*
 * Prints how far a shoot has come by a given shoot day. The script is opened and paginated, its
 * scenes are drawn from the pages, and the schedule's days are built from the scenes; the chosen
 * day's id then yields one progress record that goes out as JSON or as lines of text. Wrong
 * arguments get the usage line, while a script or schedule that can't serve gets one sentence on
 * stderr and exit code 1.
 */
#include "command.h"
#include "script_file.h"

#include <quillane/layout/page_numbers.h>
#include <quillane/layout/pagination.h>
#include <quillane/production/messages.h>
#include <quillane/production/on_set.h>
#include <quillane/production/schedule.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace quillane::cli {

namespace {

constexpr std::string_view line = "onset IN --day N [--json]";

int fail(std::string const& sentence)
{
    std::fprintf(stderr, "%s\n", sentence.c_str());
    return 1;
}

}

// A shoot day's progress as the daily report gives it: today's pages, scenes, setups and takes, and to date.
int run_onset(std::span<char const* const> args)
{
    std::optional<std::string_view> in;
    std::optional<int> day_number;
    bool json = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--day" && i + 1 < args.size()) {
            // The index steps over the value here, so the loop doesn't take the number for the
            // input path. A --day in last place has no value and falls to the flag branch, which
            // prints the usage.
            day_number = day_number_of(args[++i]);
            if (!day_number)
                return print_usage(line);
        } else if (arg.starts_with("--") || in) {
            return print_usage(line);
        } else {
            in = arg;
        }
    }
    if (!in || !day_number)
        return print_usage(line);
    if (!reads_script_file(*in)) {
        std::fprintf(stderr, "quillane onset reads .quillane, .json, .fountain, .spmd or .fdx.\n");
        return 2;
    }
    auto opened = read_script_file(*in);
    if (!opened.project)
        return fail(opened.refusal);
    auto const& project = *opened.project;
    auto const scenes = production::scene_list(*project.document, layout::paginate(project.document));
    auto const days = production::shoot_days(project.production, scenes).scheduled.days;
    if (days.empty())
        return fail(std::string(production::messages::no_schedule));
    // Days count from 1: with 5 days, 5 passes and reads index 4, while 6 is refused.
    if (std::size_t(*day_number) > days.size())
        return fail("The schedule has " + std::to_string(days.size()) + " shoot day" + (days.size() == 1 ? "" : "s") + ".");
    auto progress = production::day_progress(project.production, scenes, days[std::size_t(*day_number - 1)].id);
    if (json) {
        std::printf("%s\n", production::day_progress_json(*progress).dump().c_str());
        return 0;
    }
    auto pages = [](int eighths) { return layout::eighths_text(eighths); };
    // The joined date is a temporary string that lives until printf returns, so its c_str() stays
    // valid; without a date nothing follows the day count.
    std::printf("%s of %d%s\n", progress->label.c_str(), progress->total_days,
        progress->date ? (", " + *progress->date).c_str() : "");
    std::printf("Pages: %s of %s today, %s of %s to date\n", pages(progress->eighths_shot).c_str(),
        pages(progress->scheduled_eighths).c_str(), pages(progress->eighths_done).c_str(), pages(progress->total_eighths).c_str());
    std::printf("Scenes: %zu of %zu today, %d of %d to date\n", progress->completed.size(), progress->scheduled.size(),
        progress->scenes_done, progress->total_scenes);
    std::printf("Setups: %d; takes: %d (%d circled)\n", progress->setups, progress->takes, progress->circled);
    if (progress->hours)
        std::printf("Shooting hours (less lunch): %.1f\n", *progress->hours);
    // The sign gives the direction and abs the size: -3 prints three eighths as behind, 3 prints
    // them as ahead.
    if (progress->ahead_eighths == 0)
        std::printf("On schedule.\n");
    else
        std::printf("%s pages %s the stripboard.\n", pages(std::abs(progress->ahead_eighths)).c_str(),
            progress->ahead_eighths > 0 ? "ahead of" : "behind");
    return 0;
}

}
