/*
 * Creates a project file from the built-in sample script. The arguments are checked in full before
 * anything is built, then the script is read, the planning data is made to go with it, and the
 * project is written last. The welcome kind gets its production and budget from the script and a
 * first shoot day; the sample kind gets empty ones.
 */
#include "command.h"
#include "script_file.h"

#include "native_environment.h"

#include <quillane/formats/sample_script.h>
#include <quillane/production/production.h>
#include <quillane/production/welcome_project.h>
#include <quillane/text/calendar_date.h>

#include <cstdio>
#include <ctime>
#include <optional>
#include <string_view>

namespace quillane::cli {

namespace {

// Printed after "Usage: quillane" when the arguments don't fit.
constexpr std::string_view line = "new sample|welcome OUT.quillane [--start DATE]";

int usage()
{
    std::fprintf(stderr, "Usage: quillane %.*s\n", static_cast<int>(line.size()), line.data());
    return 2;
}

// Today on the local calendar, the day the user sees on their clock.
std::string local_today()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    // The date takes 10 characters, but each number could print as many as 11: 3 × 11, two dashes
    // and the ending null make 36, which fits in 40.
    char out[40];
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 print as 2026-01.
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return out;
}

}

// Writes a new project: the bare sample script, or the welcome project built on it, its shoot days
// starting DATE (the next Monday unless told).
int run_new(std::span<char const* const> args)
{
    std::vector<std::string_view> words;
    std::optional<std::string_view> start;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // A --start with no value after it falls to the next branch and gets the usage text. When
        // it's given twice, the last one counts.
        if (arg == "--start" && i + 1 < args.size())
            start = args[++i];
        else if (arg.starts_with("--"))
            return usage();
        else
            words.push_back(arg);
    }
    // A start date goes with welcome only, as the sample has no shoot days to place.
    if (words.size() != 2 || (words[0] != "sample" && words[0] != "welcome") || (start && words[0] != "welcome"))
        return usage();
    std::string_view out = words[1];
    // The length test refuses a bare ".quillane", which has no name before the extension.
    if (!out.ends_with(".quillane") || out.size() == std::string_view(".quillane").size()) {
        std::fprintf(stderr, "quillane new writes a .quillane project.\n");
        return 2;
    }
    if (start && !text::parse_calendar_date(*start)) {
        std::fprintf(stderr, "quillane new welcome --start wants a calendar date such as 2026-01-05.\n");
        return 2;
    }
    NativeEnvironment environment;
    script::IdMaker ids(environment);
    project::Project project;
    // The document must be read before the branch below, since the welcome records are built from
    // it.
    project.document = formats::read_sample_script(ids);
    if (words[0] == "welcome") {
        // Falls back to today itself when next_monday gives no date.
        std::string first_day = start ? std::string(*start) : production::next_monday(local_today()).value_or(local_today());
        auto records = production::welcome_project(*project.document, first_day, environment);
        project.production = std::move(records.production);
        project.budget = std::move(records.budget);
    } else {
        project.production = production::empty_production();
        project.budget = production::empty_budget();
    }
    if (auto failure = write_script_file(out, project)) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return 1;
    }
    return 0;
}

}
