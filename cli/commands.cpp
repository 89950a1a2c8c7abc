#include "command.h"

#include <array>

namespace quillane::cli {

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
int run_compare(std::span<char const* const> args);

std::span<Command const> commands()
{
    static constexpr std::array table {
        Command { "version", "version", "print the version of the program and its core", run_version },
        Command { "convert", "convert IN OUT [--watermark TEXT] [--revised]",
            "read a script (.quillane, .json, .fountain, .spmd, .fdx) and write it as .json, .quillane, .fountain, "
            ".fdx or .pdf; a PDF may carry a watermark or hold only the latest revision's pages",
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
        Command { "new", "new sample OUT.quillane", "write the built-in sample script as a project", run_new },
    };
    return table;
}

}
