/*
 * Ties each sub-command's name to its usage line, its summary and the function that runs it, in
 * one table that commands() hands out as a span. Beside it stand two helpers for handling
 * arguments: one prints a usage line and gives the matching exit code, the other parses the number
 * of a shoot day. To add a command, declare its function here and give it a row in the table.
 */
#include "command.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace quillane::cli {

// Declared here and not in a header, so this list is what links the table to the functions. Each
// must have the signature of Command::run and be defined in this namespace, outside any unnamed
// one; a name used in the table without such a definition fails at link time.
int run_version(std::span<char const* const> args);
int run_convert(std::span<char const* const> args);
int run_paginate(std::span<char const* const> args);
int run_check(std::span<char const* const> args);
int run_scenes(std::span<char const* const> args);
int run_breakdown(std::span<char const* const> args);
int run_new(std::span<char const* const> args);
int run_schedule(std::span<char const* const> args);
int run_dood(std::span<char const* const> args);
int run_conflicts(std::span<char const* const> args);
int run_sun(std::span<char const* const> args);
int run_forecast(std::span<char const* const> args);
int run_place(std::span<char const* const> args);
int run_report(std::span<char const* const> args);
int run_budget(std::span<char const* const> args);
int run_budget_report(std::span<char const* const> args);
int run_compare(std::span<char const* const> args);
int run_storyboard(std::span<char const* const> args);
int run_onset(std::span<char const* const> args);

std::span<Command const> commands()
{
    // Static because the span returned below only points at the array: a local one would be gone
    // when the function returns. The array's size is deduced from the rows, so a new row needs no
    // count changed, but each must be spelled as a Command for the deduction to work. The order of
    // the rows is the order the help shows. Several commands, such as budget, breakdown and
    // compare, repeat their usage line in their own file, so an option added there has to be added
    // here too.
    static constexpr std::array table {
        Command { "version", "version", "print the version of the program and its core", run_version },
        Command { "convert", "convert IN OUT [--watermark TEXT] [--revised] [--ocr] [--format ID]",
            "read a script in any form the app opens (Fountain, Final Draft, PDF, Word, RTF, Fade In, Highland, "
            "Celtx, plain text, .quillane, .json) and write it as .json, .quillane, .fountain, .fdx or .pdf; a PDF "
            "may carry a watermark or hold only the latest revision's pages; --format names the imported script's "
            "format",
            run_convert },
        Command { "paginate", "paginate IN.quillane|IN.json [--json]",
            "lay a script out in pages: the page count and numbers, or the pages as JSON", run_paginate },
        Command { "check", "check IN.fountain|IN.spmd|IN.quillane [--json | --fix-all OUT]",
            "list the script's formatting problems, or write it with every safe fix applied", run_check },
        Command { "compare", "compare A B [--json]",
            "compare an earlier draft A with a later one B scene by scene: what was rewritten, added and cut, down to "
            "the words; exits 0 when they are the same, 1 when they differ",
            run_compare },
        Command { "scenes", "scenes IN [--json]", "list the scenes the production views work on", run_scenes },
        Command { "breakdown", "breakdown IN [--json] [--suggest] [--accept-all OUT.quillane] [--review]",
            "print each scene's tags, flags and status; or the suggested tags and flags, all of them accepted into a "
            "new project, or what changed since the breakdown was checked",
            run_breakdown },
        Command { "schedule", "schedule IN [--json] [--draft OUT.quillane [--limit EIGHTHS] [--start DATE]]",
            "print the shoot days of the schedule, or draft a first pass into a new project (its days dated from "
            "DATE)",
            run_schedule },
        Command { "dood", "dood IN [--json]", "print the day-out-of-days chart of the schedule's cast", run_dood },
        Command { "conflicts", "conflicts IN [--json]", "list what to check across every schedule", run_conflicts },
        Command { "report", "report NAME IN OUT [options] | report --list",
            "write a report of the production: a shoot day's call sheet or sides, the breakdown sheets and element "
            "detail, the breakdown's CSVs, the gear list, the take log, the daily production report, the audition "
            "schedule, the budget or cost report as CSV, a deal memo, the lists of editing, sound and delivery (markers, "
            "locators, music cue sheet, ADR, captions, credits, festivals; --list names them)", run_report },
        Command { "storyboard", "storyboard IN [--json]", "print each scene's storyboard panels with the animatic's running time",
            run_storyboard },
        Command { "onset", "onset IN --day N [--json]",
            "print a shoot day's progress: its pages, scenes, setups and takes, and the totals to date", run_onset },
        Command { "sun", "sun DATE LAT LON",
            "print sunrise and sunset on this computer's clock (nothing in polar day or night)", run_sun },
        Command { "forecast", "forecast LAT LON DATE [--lang TAG] [--forecast-origin URL] [--json]",
            "ask the weather service for a day's forecast and print it as a call sheet's weather line", run_forecast },
        Command { "place", "place NAME [--lang TAG] [--geocoding-origin URL] [--json]",
            "look a town up by its name: up to six places with their coordinates", run_place },
        Command { "budget", "budget IN [--json] [--draft OUT.quillane | --deals OUT.quillane]",
            "print the budget summary of a project or of a budget record (.json, or - for standard input); or write "
            "the project with an estimate drafted from the script and the board, or with lines for its deals",
            run_budget },
        Command { "new", "new sample|welcome OUT.quillane [--start DATE]",
            "write the built-in sample script as a project, or the welcome project with its cast, places, a schedule "
            "dated from DATE (the next Monday unless given) and a drafted budget",
            run_new },
    };
    return table;
}

// The line is given without the program's name, which is put in front here. Returning the exit
// code lets a command end with "return print_usage(line)". The length goes in as the precision
// because a string_view need not end in a null byte.
int print_usage(std::string_view line)
{
    std::fprintf(stderr, "Usage: quillane %.*s\n", static_cast<int>(line.size()), line.data());
    return 2;
}

std::optional<int> day_number_of(std::string_view text)
{
    int parsed = 0;
    // from_chars ignores the locale and accepts neither leading spaces nor a plus sign. Empty text
    // or a number too large for an int comes back as an error in ec.
    auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The end pointer must reach the end of the text, or a number with something after it would
    // pass: "3a" parses as 3 but stops at the "a" and gives nothing. "0" and "-2" parse whole and
    // fail the last test, while "07" gives 7.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || parsed < 1)
        return std::nullopt;
    return parsed;
}

}
